#include "Modules/UI/ScreenManager/DefaultInfoScreen.h"

#include "Modules/UI/ScreenManager/DefaultInfoScreenParameters.h"
#include "Modules/UI/ScreenManager/ScreenStyle.h"
#include "Modules/UI/YarvButton/YarvButton.h"
#include "Modules/UI/YarvButton/YarvButtonBuilder.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

#include <glm/glm.hpp>

#include <string>

namespace Modules::UI::ScreenManager {
namespace {

// Reference units (1080 x 1920).
constexpr glm::vec2 PANEL_SIZE{880.0f, 720.0f};
constexpr float MARGIN = 48.0f;
constexpr float GAP = 32.0f;
constexpr float TITLE_HEIGHT = 96.0f;
constexpr glm::vec2 BUTTON_SIZE{400.0f, 120.0f};
constexpr float BODY_FONT_SIZE = 40.0f;

constexpr glm::vec4 BODY_COLOR{0.24f, 0.27f, 0.32f, 1.0f};
constexpr glm::vec4 BUTTON_COLOR{0.16f, 0.55f, 0.85f, 1.0f};

// Where an element sits in its parent, as RectTransform takes it.
struct Box {
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 position;
    glm::vec2 sizeDelta;
};

constexpr Box FILL_PARENT{glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f),
                          glm::vec2(0.0f)};

void Place(Engine::GameObject& object, const Box& box) {
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetAnchorMin(box.anchorMin);
    rect.SetAnchorMax(box.anchorMax);
    rect.SetPivot(box.pivot);
    rect.SetAnchoredPosition(box.position);
    rect.SetSizeDelta(box.sizeDelta);
}

Engine::GameObject& AddElement(std::string name, Engine::GameObject& parent, const Box& box) {
    Engine::GameObject& element = Engine::GameObject::Create(std::move(name), &parent.GetTransform());
    Place(element, box);
    return element;
}

Engine::Image& AddImage(std::string name, Engine::GameObject& parent, const Box& box, glm::vec4 color,
                        float cornerRadius = 0.0f) {
    auto& image = AddElement(std::move(name), parent, box).AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    return image;
}

// Labels let the pointer through to the button or panel below them.
Engine::Text& AddText(std::string name, Engine::GameObject& parent, const Box& box, float fontSize,
                      Engine::TextAlignment alignment, glm::vec4 color) {
    auto& text = AddElement(std::move(name), parent, box).AddComponent<Engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    return text;
}

Engine::Text& AddTitle(Engine::GameObject& panel) {
    const Box box{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -MARGIN}, {-2.0f * MARGIN, TITLE_HEIGHT}};
    auto& title = AddText("Title", panel, box, ScreenStyle::TITLE_FONT_SIZE,
                          Engine::TextAlignment::MiddleCenter, ScreenStyle::TITLE_COLOR);
    title.SetText(DefaultInfoScreen::DEFAULT_TITLE);
    return title;
}

// Fills the panel between the title and the button.
Engine::Text& AddBody(Engine::GameObject& panel) {
    const float top = MARGIN + TITLE_HEIGHT + GAP;
    const float bottom = MARGIN + BUTTON_SIZE.y + GAP;
    const Box box{glm::vec2(0.0f),
                  glm::vec2(1.0f),
                  glm::vec2(0.5f),
                  {0.0f, (bottom - top) / 2.0f},
                  {-2.0f * MARGIN, -(top + bottom)}};
    return AddText("Body", panel, box, BODY_FONT_SIZE, Engine::TextAlignment::UpperCenter, BODY_COLOR);
}

Engine::Button& AddCloseButton(Engine::GameObject& panel) {
    auto& button = YarvButton::MakeYarvButton(panel.GetTransform(), DefaultInfoScreen::CLOSE_LABEL,
                                              BUTTON_SIZE, BUTTON_COLOR);
    button.GetGameObject().SetName("CloseButton");
    auto& rect = *button.GetGameObject().GetComponent<Engine::RectTransform>();
    rect.SetAnchorMin({0.5f, 0.0f});
    rect.SetAnchorMax({0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetAnchoredPosition({0.0f, MARGIN});
    return button;
}

} // namespace

void DefaultInfoScreen::Build(Engine::GameObject& root) {
    Place(root, FILL_PARENT);
    root.AddComponent<Engine::Canvas>();
    root.AddComponent<Engine::GraphicRaycaster>();
    auto& screen = root.AddComponent<DefaultInfoScreen>();
    // Takes the pointer, so nothing below the open screen reacts.
    AddImage("Backdrop", root, FILL_PARENT, ScreenStyle::BACKDROP_COLOR);
    const Box panelBox{glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.0f), PANEL_SIZE};
    Engine::GameObject& panel =
        AddImage("Panel", root, panelBox, ScreenStyle::PANEL_COLOR, ScreenStyle::PANEL_CORNER_RADIUS)
            .GetGameObject();
    screen.titleText = &AddTitle(panel);
    screen.bodyText = &AddBody(panel);
    screen.closeButton = &AddCloseButton(panel);
}

void DefaultInfoScreen::PrepareOnce() {
    BaseScreen::PrepareOnce();
    if (closeButton)
        closeButton->OnClick().Subscribe([screen = Engine::Ref<DefaultInfoScreen>(this)] {
            if (screen)
                screen->HideScreen();
        });
}

void DefaultInfoScreen::Prepare(const BaseScreenParameters* parameters) {
    BaseScreen::Prepare(parameters);
    const auto* texts = dynamic_cast<const DefaultInfoScreenParameters*>(parameters);
    if (!texts)
        return;
    if (titleText)
        titleText->SetText(texts->title);
    if (bodyText)
        bodyText->SetText(texts->body);
}

} // namespace Modules::UI::ScreenManager
