#include "AutoplayRun.h"

#include "AutoplayBot.h"
#include "QuitRequest.h"

#include "Modules/Analytics/Core/Analytics.h"
#include "engine/Core/Frame.h"

#include <fmt/ostream.h>

#include <chrono>

namespace App {
namespace {

void Count(const AutoplayBot::StageReport& report, AutoplaySummary& summary, std::ostream& out) {
    ++summary.stages;
    summary.moves += report.moves;
    summary.wrongMoves += report.wrongMoves;
    if (report.endsLevel) {
        ++summary.levelsPlayed;
        summary.levelsWon += report.won ? 1 : 0;
    }
    if (report.unplayable)
        fmt::print(out, "level {} stage {}: {}\n", report.level, report.stage, *report.unplayable);
    else
        fmt::print(out, "level {} stage {}: {}, {} moves, {} wrong moves\n", report.level, report.stage,
                   report.won ? "won" : "lost", report.moves, report.wrongMoves);
    // A line per stage as it happens, also when the output is a pipe.
    out.flush();
}

// The queued analytics service takes a batch every few seconds; a run that ends with events still waiting
// leaves them for the next start. Bounded, for a service that never becomes ready.
int64_t WaitForAnalytics(const QuitRequest& quit) {
    int64_t frames = 0;
    while (Modules::Analytics::Core::Analytics::PendingEventCount() > 0 && !quit.IsRequested() &&
           frames * AutoplayRun::FRAME_SECONDS < AutoplayRun::ANALYTICS_WAIT_SECONDS) {
        Engine::Step(AutoplayRun::FRAME_SECONDS);
        ++frames;
    }
    return frames;
}

} // namespace

AutoplaySummary AutoplayRun::Play(int32_t levels, std::ostream& out) {
    const auto started = std::chrono::steady_clock::now();
    AutoplayBot bot;
    AutoplaySummary summary;
    int64_t frames = 0;
    // A bot playing in a window stops when the window is closed.
    const QuitRequest quit;
    while (summary.levelsPlayed < levels && !bot.Failure() && !quit.IsRequested()) {
        Engine::Step(FRAME_SECONDS);
        ++frames;
        if (const auto report = bot.AfterFrame())
            Count(*report, summary, out);
    }
    if (!bot.Failure())
        frames += WaitForAnalytics(quit);
    summary.simulatedSeconds = static_cast<double>(frames) * FRAME_SECONDS;
    summary.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (const auto& failure = bot.Failure()) {
        summary.stopped = true;
        fmt::print(out, "autoplay stopped at level {} stage {}: {}\n", bot.Level(), bot.Stage(), *failure);
    } else if (quit.IsRequested()) {
        summary.stopped = true;
        fmt::print(out, "autoplay stopped at level {} stage {}: the window was closed\n", bot.Level(),
                   bot.Stage());
    }
    fmt::print(out,
               "autoplay: won {} of {} levels; {} stages, {} moves, {} wrong moves; {:.1f} s simulated in "
               "{:.1f} s\n",
               summary.levelsWon, levels, summary.stages, summary.moves, summary.wrongMoves,
               summary.simulatedSeconds, summary.realSeconds);
    return summary;
}

} // namespace App
