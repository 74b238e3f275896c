#include "app/AutoplayRun.h"

#include "BootedGame.h"
#include "SyntheticStage.h"

#include "LevelEditor/GameController.h"
#include "engine/Core/Frame.h"
#include "engine/Core/Log.h"
#include "engine/Storage/Resources.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using LevelEditor::GameController;
using Modules::Utility::LevelSystem::LevelHelper;

// Reading a stage and building it: nodes, channels, draws, opening, the start event.
void MeasureLoadAndBuild(benchmark::State& state, const StageRef& ref) {
    GameController& controller = BootedGame::StartStage(ref);
    for (auto _ : state) {
        controller.StageIndex = ref.stage;
        controller.ReloadLevelForStage();
        // Lets the frame retire what the rebuild left behind, untimed.
        state.PauseTiming();
        Engine::Step(App::AutoplayRun::FRAME_SECONDS);
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(ref.nodes);
}

void BM_LoadAndBuildTheLargestStage(benchmark::State& state) {
    const BootedGame game;
    MeasureLoadAndBuild(state, LargestAuthoredStage());
}
BENCHMARK(BM_LoadAndBuildTheLargestStage);

// Synthetic stages of N nodes. They stand in for a stage file as its text, which each load reads as it
// would the file's.
void BM_LoadAndBuild(benchmark::State& state) {
    const BootedGame game;
    // They lie partly below the board the camera shows, which the game warns of at every start.
    Engine::Logger::SetFilter(Engine::LogType::Error);
    const StageRef ref = SyntheticStage::StandIn(static_cast<int>(state.range(0)));
    MeasureLoadAndBuild(state, ref);
}
BENCHMARK(BM_LoadAndBuild)->Arg(10)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The yardstick of the load: nlohmann-json alone parsing the largest stage's text, already in memory.
void BM_ParseTheLargestStageFile(benchmark::State& state) {
    const BootedGame game;
    const StageRef largest = LargestAuthoredStage();
    const std::string text =
        Engine::Resources::LoadText(LevelHelper::GetStagePath(largest.level, largest.stage));
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    state.counters["nodes"] = static_cast<double>(largest.nodes);
}
BENCHMARK(BM_ParseTheLargestStageFile);

} // namespace
