#pragma once

#include "AutoplayBot.h"
#include "QuitRequest.h"

#include <chrono>
#include <cstdint>
#include <ostream>

namespace App {

// What a bot's run came to.
struct AutoplaySummary {
    int32_t levelsPlayed = 0;
    int32_t levelsWon = 0;
    int32_t stages = 0;
    int32_t moves = 0;
    int32_t wrongMoves = 0;
    double simulatedSeconds = 0.0;
    double realSeconds = 0.0;
    // The bot stopped before its levels were done.
    bool stopped = false;

    bool WonEverything(int32_t levels) const { return !stopped && levelsWon == levels; }
};

// The autoplay of the command line: the bot plays through the real frame loop of a booted game, a fixed
// frame at a time, so that a caller can run it in a loop of its own or one frame per callback of a host.
class AutoplayRun {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;
    // After the last level: how long the run waits at most for the analytics queue to empty.
    static constexpr float ANALYTICS_WAIT_SECONDS = 12.0f;

    // Plays `levels` levels from the stored one on with the chooser's taps, writing one line per stage and
    // the summary to out, which must outlive the run.
    AutoplayRun(int32_t levels, std::ostream& out,
                AutoplayBot::TapChooser chooseTap = &AutoplayBot::SolverTap);
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    // Runs one frame of the run: the bot's levels, then the wait for the analytics queue to empty. False,
    // with the summary written, once the run is over; no frame runs then.
    bool StepFrame();
    bool IsOver() const { return _phase == Phase::Over; }
    const AutoplaySummary& Summary() const { return _summary; }

    // The whole run in one call.
    static AutoplaySummary Play(int32_t levels, std::ostream& out,
                                AutoplayBot::TapChooser chooseTap = &AutoplayBot::SolverTap);

private:
    enum class Phase { Playing, WaitingForAnalytics, Over };

    bool IsPlaying() const;
    bool IsWaitingForAnalytics() const;
    void Conclude();

    int32_t _levels;
    std::ostream& _out;
    std::chrono::steady_clock::time_point _started;
    AutoplayBot _bot;
    // A bot playing in a window stops when the window is closed.
    QuitRequest _quit;
    AutoplaySummary _summary;
    Phase _phase = Phase::Playing;
    int64_t _frames = 0;
    int64_t _waitFrames = 0;
};

} // namespace App
