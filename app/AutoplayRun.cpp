/*
 * Runs the bot inside the game's frame loop and adds up its reports. StepFrame moves through three
 * phases in one direction, playing, waiting for analytics and over, and runs at most one engine
 * frame per call. The bot looks at the scene after each frame of the playing phase, and Conclude
 * writes the summary once at the end.
 */
#include "AutoplayRun.h"

#include "Modules/Analytics/Core/Analytics.h"
#include "engine/Core/Frame.h"

#include <fmt/ostream.h>

#include <utility>

namespace App {
namespace {

// An unplayable stage ends its level, so it counts as a level played but not won, and the run
// still reaches its number of levels.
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

} // namespace

AutoplayRun::AutoplayRun(int32_t levels, std::ostream& out, AutoplayBot::TapChooser chooseTap)
    : _levels(levels), _out(out), _started(std::chrono::steady_clock::now()), _bot(std::move(chooseTap)) {}

bool AutoplayRun::IsPlaying() const {
    return _summary.levelsPlayed < _levels && !_bot.Failure() && !_quit.IsRequested();
}

// The queued analytics service takes a batch every few seconds; a run that ends with events still waiting
// leaves them for the next start. Bounded, for a service that never becomes ready.
bool AutoplayRun::IsWaitingForAnalytics() const {
    // At 60 frames a second the 12 s limit comes to about 720 frames. A failure or a closed window
    // skips the wait.
    return !_bot.Failure() && !_quit.IsRequested() &&
           Modules::Analytics::Core::Analytics::PendingEventCount() > 0 &&
           static_cast<float>(_waitFrames) * FRAME_SECONDS < ANALYTICS_WAIT_SECONDS;
}

bool AutoplayRun::StepFrame() {
    // The checks fall through on purpose: when the last level is done and the queue is already
    // empty, one call goes from playing to over without running another frame.
    if (_phase == Phase::Playing && !IsPlaying())
        _phase = Phase::WaitingForAnalytics;
    if (_phase == Phase::WaitingForAnalytics && !IsWaitingForAnalytics())
        Conclude();
    if (_phase == Phase::Over)
        return false;
    Engine::Step(FRAME_SECONDS);
    ++_frames;
    // The bot is not asked during the wait, so the game runs on without presses and no further
    // stage is counted.
    if (_phase == Phase::WaitingForAnalytics)
        ++_waitFrames;
    else if (const auto report = _bot.AfterFrame())
        Count(*report, _summary, _out);
    return true;
}

void AutoplayRun::Conclude() {
    _phase = Phase::Over;
    // Simulated time comes from the frame count, so 3600 frames are 60 s however long they really
    // took.
    _summary.simulatedSeconds = static_cast<double>(_frames) * FRAME_SECONDS;
    _summary.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count();
    // A failure is named ahead of a closed window when both apply. The summary line follows in
    // either case.
    if (const auto& failure = _bot.Failure()) {
        _summary.stopped = true;
        fmt::print(_out, "autoplay stopped at level {} stage {}: {}\n", _bot.Level(), _bot.Stage(), *failure);
    } else if (_quit.IsRequested()) {
        _summary.stopped = true;
        fmt::print(_out, "autoplay stopped at level {} stage {}: the window was closed\n", _bot.Level(),
                   _bot.Stage());
    }
    fmt::print(_out,
               "autoplay: won {} of {} levels; {} stages, {} moves, {} wrong moves; {:.1f} s simulated in "
               "{:.1f} s\n",
               _summary.levelsWon, _levels, _summary.stages, _summary.moves, _summary.wrongMoves,
               _summary.simulatedSeconds, _summary.realSeconds);
    _out.flush();
}

AutoplaySummary AutoplayRun::Play(int32_t levels, std::ostream& out, AutoplayBot::TapChooser chooseTap) {
    AutoplayRun run(levels, out, std::move(chooseTap));
    // The condition does all the work; StepFrame returns false only after the summary is complete.
    while (run.StepFrame()) {
    }
    return run.Summary();
}

} // namespace App
