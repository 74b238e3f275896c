#pragma once

#include "tools/solver/Board.h"
#include "tools/solver/Stage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace FairPlay {

// What one play of a stage, or of a level's stages, came to.
struct PlayResult {
    bool won = false;
    // Flowers taken into the tray.
    int taps = 0;
    // Taps the game refused (on a node the water had not reached), as it counts them.
    int wrongMoves = 0;
    // The most flowers that stood in the tray at once once matches had left; a lost stage filled it.
    int highestFill = 0;
};

// A level's plays summed up.
struct LevelMeasure {
    int plays = 0;
    int wins = 0;
    double meanTaps = 0.0;
    double meanWrongMoves = 0.0;
    double meanHighestFill = 0.0;

    double WinRate() const { return plays == 0 ? 0.0 : static_cast<double>(wins) / plays; }
};

// Plays stages headless by the rules' board alone, with no frame loop: as the game plays them once every
// flight has landed and all water has arrived, thousands of times a second.
class StagePlay {
public:
    // Picks the next tap (a node id, which may refuse it); none when there is nothing to tap. The autoplay
    // bot of the game takes the same kind of chooser.
    using TapChooser = std::function<std::optional<int>(const Solver::Board&)>;

    // Refused taps in a row after which a chooser is taken to have given up on the stage.
    static constexpr int MAX_REFUSED_IN_A_ROW = 100;

    // The player-like bot with its draws from the seed, over the board it is shown.
    static TapChooser FairChooser(uint64_t seed);

    // Plays the board to its end; a chooser with nothing to tap, or one that gives up, loses it.
    static PlayResult Play(Solver::Board board, const TapChooser& choose);
    // Draws the stage's open colours and plays it with the fair bot, all from the seed.
    static PlayResult PlayStage(const Solver::Stage& stage, uint64_t seed);
    // The stages in order with one seed, as one attempt at the level: it ends at the first lost stage.
    static PlayResult PlayLevel(const std::vector<Solver::Stage>& stages, uint64_t seed);
    // Plays the level with seeds firstSeed, firstSeed + 1, ...
    static LevelMeasure Measure(const std::vector<Solver::Stage>& stages, int plays, uint64_t firstSeed);

    // Every stage of a level as the game loads it (looped fallback included).
    static std::vector<Solver::Stage> LoadLevel(int level);
};

} // namespace FairPlay
