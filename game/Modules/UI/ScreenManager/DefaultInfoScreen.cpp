#include "Modules/UI/ScreenManager/DefaultInfoScreen.h"

#include "Modules/UI/ScreenManager/DefaultInfoScreenParameters.h"
#include "Modules/UI/ScreenManager/ScreenLayout.h"
#include "Modules/UI/YarvButton/YarvButton.h"
#include "engine/Core/GameObject.h"

#include <glm/glm.hpp>

namespace Modules::UI::ScreenManager {
namespace {

using Box = ScreenLayout::Box;

constexpr glm::vec2 PANEL_SIZE{880.0f, 720.0f};
constexpr float BODY_FONT_SIZE = 40.0f;
constexpr glm::vec4 BODY_COLOR{0.24f, 0.27f, 0.32f, 1.0f};

// Fills the panel between the title and the button.
Engine::Text& AddBody(Engine::GameObject& panel) {
    const float top = ScreenLayout::MARGIN + ScreenLayout::TITLE_HEIGHT + ScreenLayout::GAP;
    const float bottom = ScreenLayout::MARGIN + ScreenLayout::BUTTON_SIZE.y + ScreenLayout::GAP;
    const Box box{glm::vec2(0.0f),
                  glm::vec2(1.0f),
                  glm::vec2(0.5f),
                  {0.0f, (bottom - top) / 2.0f},
                  {-2.0f * ScreenLayout::MARGIN, -(top + bottom)}};
    return ScreenLayout::AddText("Body", panel, box, BODY_FONT_SIZE, Engine::TextAlignment::UpperCenter,
                                 BODY_COLOR);
}

} // namespace

void DefaultInfoScreen::Build(Engine::GameObject& root) {
    Engine::GameObject& panel = ScreenLayout::BuildFrame(root, PANEL_SIZE);
    auto& screen = root.AddComponent<DefaultInfoScreen>();
    screen.titleText = &ScreenLayout::AddTitle(panel, DEFAULT_TITLE);
    screen.bodyText = &AddBody(panel);
    screen.closeButton = &ScreenLayout::AddButton(panel, "CloseButton", CLOSE_LABEL, ScreenLayout::MARGIN);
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
