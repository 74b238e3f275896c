#include "BootedGame.h"

#include "tools/fairplay/StagePlay.h"

#include <benchmark/benchmark.h>

namespace {

// A difficulty measure of one level: the player-like bot plays the level of the largest authored stage 200
// times, headless, each play a seed of its own (draws and choices).
void BM_FairBotPlaysALevel200Times(benchmark::State& state) {
    constexpr int PLAYS = 200;
    const BootedGame game;
    const StageRef largest = LargestAuthoredStage();
    const auto stages = FairPlay::StagePlay::LoadLevel(largest.level);
    FairPlay::LevelMeasure measure;
    for (auto _ : state) {
        measure = FairPlay::StagePlay::Measure(stages, PLAYS, 1);
        benchmark::DoNotOptimize(measure);
    }
    state.counters["level"] = largest.level;
    state.counters["win_rate"] = measure.WinRate();
    state.counters["plays_per_s"] = benchmark::Counter(PLAYS, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FairBotPlaysALevel200Times)->Unit(benchmark::kMillisecond);

} // namespace
