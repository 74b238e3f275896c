/*
 * Builds the fail card as a template and wires it up in a later step. Build stores the buttons on
 * the component it adds to the root; PrepareOnce then attaches the click handlers and decides on
 * skip from the saved attempt number. Retry goes to the scene handler, skip to the game
 * controller.
 */
#include "GamePlay/FailScreen.h"

#include "LevelEditor/GameController.h"
#include "Modules/UI/ScreenManager/ScreenLayout.h"
#include "Modules/Utility/LevelSystem/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "Modules/Utility/SceneHandler/SceneHandler.h"
#include "engine/Core/GameObject.h"

#include <glm/glm.hpp>

namespace GamePlay {
namespace {

using Modules::UI::ScreenManager::ScreenLayout;
using Modules::Utility::LocalPersistence::PersistenceManager;

constexpr glm::vec2 FAIL_PANEL_SIZE{880.0f, 560.0f};
constexpr glm::vec4 SKIP_COLOR{0.95f, 0.6f, 0.2f, 1.0f};
// Retry stands a row above skip.
constexpr float RETRY_HEIGHT = ScreenLayout::MARGIN + ScreenLayout::BUTTON_SIZE.y + ScreenLayout::GAP;

} // namespace

void FailScreen::Build(Engine::GameObject& root) {
    Engine::GameObject& panel = ScreenLayout::BuildFrame(root, FAIL_PANEL_SIZE);
    auto& screen = root.AddComponent<FailScreen>();
    ScreenLayout::AddTitle(panel, TITLE);
    screen.retryButton = &ScreenLayout::AddButton(panel, "RetryButton", RETRY_LABEL, RETRY_HEIGHT);
    screen.skipButton =
        &ScreenLayout::AddButton(panel, "SkipButton", SKIP_LABEL, ScreenLayout::MARGIN, SKIP_COLOR);
    // Skip starts hidden, so PrepareOnce only ever has to reveal it.
    screen.skipButton->GetGameObject().SetActive(false);
}

void FailScreen::PrepareOnce() {
    BaseScreen::PrepareOnce();
    if (retryButton)
        retryButton->AddListener(this, &FailScreen::OnRetryClick);
    if (!skipButton)
        return;
    skipButton->AddListener(this, &FailScreen::OnSkipClick);
    // Attempts 1 and 2 leave the button hidden, 3 and later show it. The listener is attached
    // either way.
    if (PersistenceManager::Get(Modules::Utility::LevelSystem::PersistedTypes::LevelAttemptNumber) >=
        SKIP_FROM_ATTEMPT)
        skipButton->GetGameObject().SetActive(true);
}

void FailScreen::OnRetryClick() {
    Modules::Utility::SceneHandler::SceneHandler::LoadScene(
        Modules::Utility::SceneHandler::SceneType::LevelEditor);
}

void FailScreen::OnSkipClick() {
    // The controller is looked up at the click and not kept, so the screen holds no pointer to one
    // that has gone.
    if (LevelEditor::GameController* controller = LevelEditor::GameController::Ins())
        controller->OnSkip();
}

} // namespace GamePlay
