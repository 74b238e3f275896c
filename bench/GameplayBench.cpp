#include "app/AutoplayRun.h"

#include "BootedGame.h"

#include "LevelEditor/GameController.h"
#include "engine/Core/Frame.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace {

using LevelEditor::GameController;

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
