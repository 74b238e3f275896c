/*
 * Switches the play scene between editing and playing one stage. Start saves the staged level and
 * the attempt count, sets the edited record in place of the stage and loads the play scene; Stop
 * reverses these steps and loads it again. The scene comes up after Start has returned, so the
 * wanted stage waits in _pendingStage until the scene-loaded event reaches OnSceneLoaded. Stop
 * writes back whatever _stored holds, so it belongs after a Start.
 */
#include "app/Editor/PlayTest.h"

#include "LevelEditor/GameController.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "Modules/Utility/LevelSystem/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "Scenes/GameContent.h"
#include "engine/Core/SceneManager.h"
#include "engine/Storage/Application.h"
#include "engine/Storage/Json.h"

#include <utility>

namespace App::Editor {
namespace {

using Modules::Utility::LevelSystem::LevelHelper;
using Modules::Utility::LocalPersistence::PersistenceManager;
namespace LevelSystem = Modules::Utility::LevelSystem;

} // namespace

PlayTest::PlayTest()
    : _sceneLoaded(
          Engine::SceneManager::SceneLoaded().Subscribe([this](Engine::Scene&) { OnSceneLoaded(); })) {}

PlayTest::~PlayTest() {
    Engine::SceneManager::SceneLoaded().Unsubscribe(_sceneLoaded);
    LevelHelper::ClearStandInStage();
}

void PlayTest::Start(int32_t level, int32_t stage, const nlohmann::ordered_json& record) {
    // Saved before the staged level changes below, or Stop would put back the play-test's level.
    _stored = {LevelEditor::GameController::LevelIndexStaged(),
               PersistenceManager::Get(LevelSystem::PersistedTypes::LevelAttemptNumber)};
    LevelHelper::SetStandInStage(level, stage, Engine::Json::Write(record));
    LevelEditor::GameController::SetLevelIndexStaged(level);
    Engine::Application::SetIsPlaying(true);
    Engine::SceneManager::LoadScene(Game::PLAY_SCENE);
    _pendingStage = stage;
}

void PlayTest::Stop() {
    LevelHelper::ClearStandInStage();
    LevelEditor::GameController::SetLevelIndexStaged(_stored.level);
    PersistenceManager::Set(LevelSystem::PersistedTypes::LevelAttemptNumber, _stored.attempts);
    Engine::Application::SetIsPlaying(false);
    Engine::SceneManager::LoadScene(Game::PLAY_SCENE);
    // A stage still waiting for its scene must not be applied to the edit scene that loads next.
    _pendingStage.reset();
}

void PlayTest::OnSceneLoaded() {
    // Taking the value also empties it, so a later scene load rebuilds nothing.
    const std::optional<int32_t> stage = std::exchange(_pendingStage, std::nullopt);
    LevelEditor::GameController* controller = LevelEditor::GameController::Ins();
    if (!stage || *stage == 1 || !controller)
        return;
    controller->StageIndex = *stage;
    controller->ReloadLevelForStage();
}

} // namespace App::Editor
