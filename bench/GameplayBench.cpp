#include "app/AutoplayBot.h"
#include "app/AutoplayRun.h"

#include "GameServices.h"
#include "LevelEditor/GameController.h"
#include "LevelEditor/PersistedTypes.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "Scenes/GameContent.h"
#include "StartupHooks.h"
#include "engine/Core/Boot.h"
#include "engine/Core/Frame.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneManager.h"
#include "engine/Storage/Application.h"
#include "tests/support/TempDir.h"
#include "tools/solver/StageLoader.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace {

using LevelEditor::GameController;
using Modules::Utility::LevelSystem::LevelHelper;

struct StageRef {
    int32_t level = 0;
    int32_t stage = 0;
    size_t nodes = 0;
};

// The authored stage with the most nodes.
StageRef LargestAuthoredStage() {
    StageRef largest;
    for (const auto& info : LevelHelper::GetLevelsInfo().LevelsInfo)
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
        Engine::Boot(Game::GetStartupHooks(), Game::PLAY_SCENE);
    }
    ~BootedGame() { Game::ResetAllServices(); }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    // A fresh play scene on the stage's level, its controller driven on to the stage.
    static GameController& StartStage(const StageRef& ref) {
        Modules::Utility::LocalPersistence::PersistenceManager::Set(
            LevelEditor::PersistedTypes::StagedLevelIndex, ref.level);
        Engine::SceneManager::LoadSceneNow(Game::PLAY_SCENE);
        GameController& controller = *GameController::Ins();
        if (controller.StageIndex != ref.stage) {
            controller.StageIndex = ref.stage;
            controller.ReloadLevelForStage();
        }
        return controller;
    }

private:
    TempDir _dataDir;
};

// One frame of the whole game while the bot plays the largest stage: taps, flights, water, matches. The
// bot's own look and its solver run untimed between frames; a decided stage starts again.
void BM_FrameMidPlayOnTheLargestStage(benchmark::State& state) {
    const BootedGame game;
    const StageRef largest = LargestAuthoredStage();
    BootedGame::StartStage(largest);
    App::AutoplayBot bot;
    for (auto _ : state) {
        Engine::Step(App::AutoplayRun::FRAME_SECONDS);
        state.PauseTiming();
        if (bot.AfterFrame())
            BootedGame::StartStage(largest);
        state.ResumeTiming();
        if (bot.Failure()) {
            state.SkipWithError(bot.Failure()->c_str());
            break;
        }
    }
    state.counters["nodes"] = static_cast<double>(largest.nodes);
}
BENCHMARK(BM_FrameMidPlayOnTheLargestStage);

// Reading the largest stage's file and building it: nodes, channels, draws, opening, the start event.
void BM_LoadAndBuildTheLargestStage(benchmark::State& state) {
    const BootedGame game;
    const StageRef largest = LargestAuthoredStage();
    GameController& controller = BootedGame::StartStage(largest);
    for (auto _ : state) {
        controller.StageIndex = largest.stage;
        controller.ReloadLevelForStage();
        // Lets the frame retire what the rebuild left behind, untimed.
        state.PauseTiming();
        Engine::Step(App::AutoplayRun::FRAME_SECONDS);
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(largest.nodes);
}
BENCHMARK(BM_LoadAndBuildTheLargestStage);

} // namespace
