#pragma once

#include "LayoutRules.h"

#include "tools/solver/Stage.h"

#include <cstdint>
#include <vector>

namespace Generator {

// What the solver found over the draws it checked.
struct StageMeasure {
    int drawsChecked = 0;
    // Every distinct draw was checked, not a sample.
    bool everyDraw = false;
    // The tray pressure: the smallest tray capacity with which the solver wins every checked draw. The
    // game's tray is 7; a need of 7 means the best line fills the tray to its last slot.
    int trayNeed = 0;
};

// The draws a check covers.
struct CheckedDraws {
    std::vector<Solver::Stage> draws;
    bool everyDraw = false;
};

// The solver's verdict on a stage over its colour draws: every distinct draw where there are at most
// ALL_DRAWS_LIMIT, else SAMPLED_DRAWS drawn from the seed.
class StageCheck {
public:
    static constexpr int ALL_DRAWS_LIMIT = 256;
    static constexpr int SAMPLED_DRAWS = 200;
    // Taps per solve; small generated stages need far fewer, and a search that runs out rejects the stage.
    static constexpr uint64_t SOLVE_BUDGET = 300'000;

    // Throws StageRejected for a draw the solver cannot win (or cannot decide within the budget).
    static StageMeasure Measure(const StageRecord& stage, uint64_t seed);
    // The draws Measure checks, in order.
    static CheckedDraws DrawsToCheck(const Solver::Stage& stage, uint64_t seed);
    // The smallest tray capacity that wins the drawn stage, or 0 when even the game's tray loses.
    static int TrayNeed(Solver::Stage drawn);
};

} // namespace Generator
