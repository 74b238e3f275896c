#include "BootedGame.h"

#include "Modules/Analytics/AnalyticsManager/AnalyticsManager.h"
#include "Modules/Analytics/Firebase/EventQueueFile.h"

#include <benchmark/benchmark.h>

#include <deque>

namespace {

using Modules::Analytics::Firebase::EventQueueFile;
using Modules::Analytics::Firebase::PendingEvent;
using Modules::Utility::Parameters::ParameterMap;

// A level event as the game sends it, through the manager's gathering and both platforms, on a booted
// game; the queued platform only appends, the category platform hands it to its service at once.
void BM_AnalyticsLevelEventThroughBothPlatforms(benchmark::State& state) {
    const BootedGame game;
    for (auto _ : state) {
        ParameterMap parameters{{"level_index", int32_t{3}},
                                {"stage_index", int32_t{1}},
                                {"attempt_no", int32_t{2}},
                                {"level_time_secs", std::string("12.5")}};
        Modules::Analytics::AnalyticsManager::AnalyticsManager::SendEvent("level_start", &parameters);
    }
}
BENCHMARK(BM_AnalyticsLevelEventThroughBothPlatforms)->Unit(benchmark::kMicrosecond);

// The main thread's part of a queue-file save: the whole pending list into bytes for the writer thread.
void BM_AnalyticsQueueSerialize(benchmark::State& state) {
    std::deque<PendingEvent> events(
        static_cast<size_t>(state.range(0)),
        PendingEvent{"level_success",
                     {{"level_index", std::string("3")},
                      {"num_moves", std::string("18")},
                      {"user_id", std::string("0b6f3c1e-3f7a-4c2e-9a51-2d7f0c8e4b19")},
                      {"inventory_counts", std::string("0,0,0,0,0,0,0,0,0,0")},
                      {"score", int64_t{150}},
                      {"ratio", 0.5}}});
    for (auto _ : state)
        benchmark::DoNotOptimize(EventQueueFile::Serialize(events));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnalyticsQueueSerialize)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
