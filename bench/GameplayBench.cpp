#include "app/AutoplayBot.h"
#include "app/AutoplayRun.h"

#include "BootedGame.h"

#include "LevelEditor/GameController.h"
#include "engine/Core/Frame.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace {

using LevelEditor::GameController;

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
