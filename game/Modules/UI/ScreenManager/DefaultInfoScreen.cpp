/*
 * Builds a simple text panel as a template and fills it on each showing. Build wires the fields
 * that PrepareOnce and Prepare later use.
 */
#include "Modules/UI/ScreenManager/DefaultInfoScreen.h"

#include "Modules/UI/ScreenManager/DefaultInfoScreenParameters.h"
#include "Modules/UI/ScreenManager/ScreenLayout.h"
#include "Modules/UI/YarvButton/YarvButton.h"
#include "engine/Core/GameObject.h"

#include <glm/glm.hpp>

namespace Modules::UI::ScreenManager {
namespace {

constexpr glm::vec2 PANEL_SIZE{880.0f, 720.0f};
// The body begins 48 + 96 + 32 = 176 units below the panel's top and ends 48 + 120 + 32 = 200
// above its bottom, leaving 344 of 720.
constexpr float BODY_TOP = ScreenLayout::MARGIN + ScreenLayout::TITLE_HEIGHT + ScreenLayout::GAP;
constexpr float BODY_BOTTOM = ScreenLayout::MARGIN + ScreenLayout::BUTTON_SIZE.y + ScreenLayout::GAP;

} // namespace

void DefaultInfoScreen::Build(Engine::GameObject& root) {
    Engine::GameObject& panel = ScreenLayout::BuildFrame(root, PANEL_SIZE);
    auto& screen = root.AddComponent<DefaultInfoScreen>();
    screen.titleText = &ScreenLayout::AddTitle(panel, DEFAULT_TITLE);
    screen.bodyText = &ScreenLayout::AddBody(panel, BODY_TOP, BODY_BOTTOM);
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
    // The cast gives null for null parameters and for another subclass alike, so both take the
    // early return.
    const auto* texts = dynamic_cast<const DefaultInfoScreenParameters*>(parameters);
    if (!texts)
        return;
    if (titleText)
        titleText->SetText(texts->title);
    if (bodyText)
        bodyText->SetText(texts->body);
}

} // namespace Modules::UI::ScreenManager
