#pragma once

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

// The autoplay of the command line: the bot plays through the real frame loop of a booted game.
class AutoplayRun {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;
    // After the last level: how long the run waits at most for the analytics queue to empty.
    static constexpr float ANALYTICS_WAIT_SECONDS = 12.0f;

    // Plays `levels` levels from the stored one on, writing one line per stage and the summary to out, then
    // lets the analytics queue empty.
    static AutoplaySummary Play(int32_t levels, std::ostream& out);
};

} // namespace App
