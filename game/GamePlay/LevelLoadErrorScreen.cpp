/*
 * Builds the load error card and puts the failed level's number in its title. Build creates the
 * template with a general title, PrepareOnce connects the skip button, and Prepare replaces the
 * title once the level is known.
 */
#include "GamePlay/LevelLoadErrorScreen.h"

#include "GamePlay/LevelLoadErrorScreenParameters.h"
#include "LevelEditor/GameController.h"
#include "Modules/UI/ScreenManager/ScreenLayout.h"
#include "engine/Core/GameObject.h"

#include <glm/glm.hpp>

namespace GamePlay {
namespace {

using Modules::UI::ScreenManager::ScreenLayout;

constexpr int TITLE_LINES = 2;
constexpr float BODY_TOP =
    ScreenLayout::MARGIN + ScreenLayout::TITLE_HEIGHT * TITLE_LINES + ScreenLayout::GAP;
constexpr float BODY_BOTTOM = ScreenLayout::MARGIN + ScreenLayout::BUTTON_SIZE.y + ScreenLayout::GAP;
// Room for two lines of body text.
constexpr float BODY_HEIGHT = 110.0f;
// The height is the sum of its parts, so exactly BODY_HEIGHT is left between title and button;
// another title line makes the panel taller instead of squeezing the body.
constexpr glm::vec2 ERROR_PANEL_SIZE{880.0f, BODY_TOP + BODY_HEIGHT + BODY_BOTTOM};

} // namespace

// Level 7 gives "Level 7" over "could not be loaded"; the fixed line break matches the space kept
// by TITLE_LINES.
std::string LevelLoadErrorScreen::TitleFor(int32_t levelIndex) {
    std::string title = "Level ";
    title += std::to_string(levelIndex);
    title += "\ncould not be loaded";
    return title;
}

void LevelLoadErrorScreen::Build(Engine::GameObject& root) {
    Engine::GameObject& panel = ScreenLayout::BuildFrame(root, ERROR_PANEL_SIZE);
    auto& screen = root.AddComponent<LevelLoadErrorScreen>();
    screen.titleText = &ScreenLayout::AddTitle(panel, DEFAULT_TITLE, TITLE_LINES);
    ScreenLayout::AddBody(panel, BODY_TOP, BODY_BOTTOM).SetText(BODY);
    screen.skipButton = &ScreenLayout::AddButton(panel, "SkipButton", SKIP_LABEL, ScreenLayout::MARGIN);
}

void LevelLoadErrorScreen::PrepareOnce() {
    BaseScreen::PrepareOnce();
    if (skipButton)
        skipButton->AddListener(this, &LevelLoadErrorScreen::OnSkipClick);
}

void LevelLoadErrorScreen::Prepare(const Modules::UI::ScreenManager::BaseScreenParameters* parameters) {
    BaseScreen::Prepare(parameters);
    // The cast gives null both for absent parameters and for another type, so one check covers the
    // two cases.
    const auto* level = dynamic_cast<const LevelLoadErrorScreenParameters*>(parameters);
    if (level && titleText)
        titleText->SetText(TitleFor(level->levelIndex));
}

void LevelLoadErrorScreen::OnSkipClick() {
    // Calls LoadNextLevel, where the fail screen's skip calls OnSkip; the two are not
    // interchangeable.
    if (LevelEditor::GameController* controller = LevelEditor::GameController::Ins())
        controller->LoadNextLevel();
}

} // namespace GamePlay
