/*
 * Creates the shared pieces of pop-up templates: placed elements, images, texts, the frame, and
 * the title, body and button inside a panel. BuildFrame comes first, since the panel it returns is
 * the parent the other three expect. It also gives the root its ScreenTransition and wires it, so
 * a screen built this way needs only its own content.
 */
#include "Modules/UI/ScreenManager/ScreenLayout.h"

#include "Modules/UI/ScreenManager/ScreenStyle.h"
#include "Modules/UI/ScreenManager/ScreenTransition.h"
#include "Modules/UI/YarvButton/YarvButton.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

#include <utility>

namespace Modules::UI::ScreenManager {

Engine::GameObject& ScreenLayout::AddElement(std::string name, Engine::GameObject& parent, const Box& box) {
    Engine::GameObject& element = Engine::GameObject::Create(std::move(name), &parent.GetTransform());
    Engine::RectTransform::Place(element, box);
    return element;
}

Engine::Image& ScreenLayout::AddImage(std::string name, Engine::GameObject& parent, const Box& box,
                                      glm::vec4 color, float cornerRadius) {
    auto& image = AddElement(std::move(name), parent, box).AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    return image;
}

Engine::Text& ScreenLayout::AddText(std::string name, Engine::GameObject& parent, const Box& box,
                                    float fontSize, Engine::TextAlignment alignment, glm::vec4 color) {
    auto& text = AddElement(std::move(name), parent, box).AddComponent<Engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    return text;
}

// The order of creation is the drawing order: backdrop, then panel, then shield. Content that
// callers add to the panel afterwards still lies below the shield, because it goes under the panel
// and not under the root.
Engine::GameObject& ScreenLayout::BuildFrame(Engine::GameObject& root, glm::vec2 panelSize) {
    Engine::RectTransform::Place(root, Engine::RectTransform::FILL_PARENT);
    // ScreenManager::TopmostScreen compares the sorting orders of these canvases and passes over a
    // screen without one.
    root.AddComponent<Engine::Canvas>();
    root.AddComponent<Engine::GraphicRaycaster>();
    AddImage("Backdrop", root, Engine::RectTransform::FILL_PARENT, ScreenStyle::BACKDROP_COLOR);
    Engine::GameObject& panel = AddImage("Panel", root, Centred(glm::vec2(0.0f), panelSize),
                                         ScreenStyle::PANEL_COLOR, ScreenStyle::PANEL_CORNER_RADIUS)
                                    .GetGameObject();
    auto& transition = root.AddComponent<ScreenTransition>();
    transition.card = &panel.GetTransform();
    transition.group = &root.AddComponent<Engine::CanvasGroup>();
    // Last, so it lies over everything the screen holds; clear, so only presses notice it.
    transition.shield =
        &AddImage("Shield", root, Engine::RectTransform::FILL_PARENT, glm::vec4(0.0f)).GetGameObject();
    // Off at first, since an active shield over the whole screen would keep presses from the
    // buttons.
    transition.shield->SetActive(false);
    return panel;
}

Engine::Text& ScreenLayout::AddTitle(Engine::GameObject& panel, std::string text, int lines) {
    // Stretched along the top edge: the width is the panel's less both margins, 784 on a panel 880
    // wide. Two lines make it 192 high, and the body's top must then be lowered to match.
    const Box box{{0.0f, 1.0f},
                  {1.0f, 1.0f},
                  {0.5f, 1.0f},
                  {0.0f, -MARGIN},
                  {-2.0f * MARGIN, TITLE_HEIGHT * static_cast<float>(lines)}};
    auto& title = AddText("Title", panel, box, ScreenStyle::TITLE_FONT_SIZE,
                          Engine::TextAlignment::MiddleCenter, ScreenStyle::TITLE_COLOR);
    title.SetText(std::move(text));
    return title;
}

Engine::Text& ScreenLayout::AddBody(Engine::GameObject& panel, float top, float bottom) {
    // The size takes both insets off the panel's height, and the offset moves the centre by half
    // their difference. With top 176 and bottom 200 on a panel 720 high, the body is 344 high and
    // its centre sits 12 above the middle, so it spans 200 to 544 from the bottom.
    const Box box{glm::vec2(0.0f),
                  glm::vec2(1.0f),
                  glm::vec2(0.5f),
                  {0.0f, (bottom - top) / 2.0f},
                  {-2.0f * MARGIN, -(top + bottom)}};
    return AddText("Body", panel, box, ScreenStyle::BODY_FONT_SIZE, Engine::TextAlignment::UpperCenter,
                   ScreenStyle::BODY_COLOR);
}

YarvButton::YarvButton& ScreenLayout::AddButton(Engine::GameObject& panel, std::string name,
                                                std::string label, float height, glm::vec4 color) {
    auto& button = YarvButton::MakeYarvButton(panel.GetTransform(), std::move(label), BUTTON_SIZE, color);
    button.GetGameObject().SetName(std::move(name));
    // Pinned by its own bottom centre, so a height of MARGIN puts the button 48 to 168 units above
    // the panel's bottom.
    button.GetGameObject().GetComponent<Engine::RectTransform>()->Pin({0.5f, 0.0f}, {0.0f, height});
    return button;
}

} // namespace Modules::UI::ScreenManager
