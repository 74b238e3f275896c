#include "app/AutoplayBot.h"
#include "app/AutoplayRun.h"

#include "BootedGame.h"
#include "SyntheticStage.h"

#include "engine/Core/Frame.h"
#include "engine/Core/FrameActivity.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <sstream>

namespace {

class IdleComponent final : public Engine::Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

void BM_FrameWith1000IdleComponents(benchmark::State& state) {
    Engine::ResetAll();
    for (int i = 0; i < 1000; ++i)
        Engine::GameObject::Create("Idle").AddComponent<IdleComponent>();
    Engine::Step(1.0f / 60.0f); // runs every Start once
    for (auto _ : state)
        Engine::Step(1.0f / 60.0f);
    Engine::ResetAll();
}
BENCHMARK(BM_FrameWith1000IdleComponents);

// The synthetic stages' players tap the first flower they may: the stages are laid out for it, and the
// solver's search would cost more than the frames it waits between.
std::optional<int> FirstTappable(const Solver::Board& board) {
    const auto ids = board.TappableIds();
    return ids.empty() ? std::nullopt : std::optional<int>(ids.front());
}

// One frame of the whole game while the bot plays: taps, flights, water, matches. The bot's own look and its
// chooser run untimed between frames; a decided stage starts again. Only the frame is timed, by hand: pausing
// the benchmark's own timer reads the process's CPU clock, which costs more than half a microsecond a frame.
void MeasureMidPlayFrames(benchmark::State& state, const StageRef& ref,
                          App::AutoplayBot::TapChooser chooser) {
    using Clock = std::chrono::steady_clock;
    BootedGame::StartStage(ref);
    App::AutoplayBot bot(std::move(chooser));
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Engine::Step(App::AutoplayRun::FRAME_SECONDS);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (bot.AfterFrame())
            BootedGame::StartStage(ref);
        if (bot.Failure()) {
            state.SkipWithError(bot.Failure()->c_str());
            break;
        }
    }
    state.counters["nodes"] = static_cast<double>(ref.nodes);
}

void BM_FrameMidPlayOnTheLargestStage(benchmark::State& state) {
    const BootedGame game;
    MeasureMidPlayFrames(state, LargestAuthoredStage(), &App::AutoplayBot::SolverTap);
}
BENCHMARK(BM_FrameMidPlayOnTheLargestStage)->UseManualTime();

// The synthetic stages lie partly below the board the camera shows, which the game warns of at every start.
void QuietWarnings() {
    Engine::Logger::SetFilter(Engine::LogType::Error);
}

void BM_MidPlayFrame(benchmark::State& state) {
    const BootedGame game;
    QuietWarnings();
    MeasureMidPlayFrames(state, SyntheticStage::StandIn(static_cast<int>(state.range(0))), &FirstTappable);
}
BENCHMARK(BM_MidPlayFrame)->Arg(10)->Arg(50)->Arg(200)->Arg(1000)->UseManualTime();

// A frame of a built stage that nobody touches, in the windowed game's loop once the board has come to
// rest (the opening played out, the buds' sway stood still): what exists but does not move should cost next
// to nothing.
void BM_IdleFrame(benchmark::State& state) {
    constexpr int RESTING_FRAMES =
        static_cast<int>((Engine::FrameActivity::REST_AFTER_SECONDS + 5.0f) * 60.0f);
    const BootedGame game;
    QuietWarnings();
    const StageRef ref = SyntheticStage::StandIn(static_cast<int>(state.range(0)));
    BootedGame::StartStage(ref);
    Engine::FrameActivity::SetRestingAllowed(true);
    for (int frame = 0; frame < RESTING_FRAMES; ++frame)
        Engine::Step(App::AutoplayRun::FRAME_SECONDS);
    for (auto _ : state)
        Engine::Step(App::AutoplayRun::FRAME_SECONDS);
    state.counters["nodes"] = static_cast<double>(ref.nodes);
}
BENCHMARK(BM_IdleFrame)->Arg(10)->Arg(50)->Arg(200)->Arg(1000);

// The command line's autoplay from the first level on: frames, the bot's looks and the solver's choices.
void BM_AutoplayRealTimeRatio(benchmark::State& state) {
    constexpr int LEVELS = 3;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const BootedGame game;
        std::ostringstream lines;
        state.ResumeTiming();
        const App::AutoplaySummary summary = App::AutoplayRun::Play(LEVELS, lines);
        if (!summary.WonEverything(LEVELS)) {
            state.SkipWithError(lines.str().c_str());
            break;
        }
        gameSeconds += summary.simulatedSeconds;
        wallSeconds += summary.realSeconds;
    }
    state.counters["game_s_per_s"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}
BENCHMARK(BM_AutoplayRealTimeRatio)->Unit(benchmark::kMillisecond);

} // namespace
