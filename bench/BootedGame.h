#pragma once

#include "GameServices.h"
#include "LevelEditor/GameController.h"
#include "LevelEditor/PersistedTypes.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "Scenes/GameContent.h"
#include "StartupHooks.h"
#include "engine/Core/Boot.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneManager.h"
#include "engine/Storage/Application.h"
#include "tests/support/TempDir.h"
#include "tools/solver/StageLoader.h"

#include <cstddef>
#include <cstdint>

struct StageRef {
    int32_t level = 0;
    int32_t stage = 0;
    size_t nodes = 0;
};

// The authored stage with the most nodes.
inline StageRef LargestAuthoredStage() {
    StageRef largest;
    for (const auto& info : Modules::Utility::LevelSystem::LevelHelper::GetLevelsInfo().LevelsInfo)
        for (int32_t stage = 1; stage <= info.StageCount; ++stage) {
            const size_t nodes = Solver::StageLoader::FromLevel(info.LevelIndex, stage).nodes.size();
            if (nodes > largest.nodes)
                largest = {info.LevelIndex, stage, nodes};
        }
    return largest;
}

// The game as the command line starts it, with its store in a folder of its own.
class BootedGame {
public:
    BootedGame() {
        Game::ResetAllServices();
        Engine::Application::SetPersistentDataPath(_dataDir.Path());
        Game::RegisterGameContent();
        Engine::Random::Seed(1);
        // One A/B variant for every run, so runs measure the same game.
        Engine::InstallRandom::Seed(1);
        Engine::Boot(Game::GetStartupHooks(), Game::PLAY_SCENE);
    }
    ~BootedGame() { Game::ResetAllServices(); }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    // A fresh play scene on the stage's level, laid out for the Screen as it is now, its controller driven on
    // to the stage.
    static LevelEditor::GameController& StartStage(const StageRef& ref) {
        Modules::Utility::LocalPersistence::PersistenceManager::Set(
            LevelEditor::PersistedTypes::StagedLevelIndex, ref.level);
        Engine::SceneManager::LoadSceneNow(Game::PLAY_SCENE);
        LevelEditor::GameController& controller = *LevelEditor::GameController::Ins();
        if (controller.StageIndex != ref.stage) {
            controller.StageIndex = ref.stage;
            controller.ReloadLevelForStage();
        }
        return controller;
    }

private:
    TempDir _dataDir;
};
