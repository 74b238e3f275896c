/*
 * Measures how tight a stage is by solving its colour draws with different tray capacities.
 * DrawsToCheck chooses the draws, TrayNeed halves its way to the smallest winning tray of one
 * draw, and Measure keeps the largest need among them. A single draw that is lost or left
 * undecided rejects the whole stage.
 */
#include "StageCheck.h"

#include "StageRejected.h"

#include "tools/solver/ColourDraw.h"
#include "tools/solver/PuzzleSolver.h"
#include "tools/solver/SeededPicker.h"
#include "tools/solver/StageLoader.h"

#include <algorithm>
#include <functional>
#include <string>

namespace Generator {
namespace {

// Solved, Unsolvable, or a rejection when the budget runs out: an undecided stage is not known winnable.
bool Wins(const Solver::Stage& drawn) {
    const Solver::Solution solution = Solver::PuzzleSolver::Solve(drawn, StageCheck::SOLVE_BUDGET);
    if (solution.verdict == Solver::Verdict::Undecided)
        throw StageRejected("solver: a draw is undecided after " + std::to_string(solution.explored) +
                            " taps");
    return solution.verdict == Solver::Verdict::Solved;
}

} // namespace

CheckedDraws StageCheck::DrawsToCheck(const Solver::Stage& stage, uint64_t seed) {
    CheckedDraws checked;
    Solver::ColourDraw::ForEach(stage, [&checked](const Solver::Stage& drawn) {
        checked.draws.push_back(drawn);
        // Collecting goes on up to draw 257: that one extra draw tells a stage with exactly 256
        // draws from one with more.
        return static_cast<int>(checked.draws.size()) <= ALL_DRAWS_LIMIT;
    });
    checked.everyDraw = static_cast<int>(checked.draws.size()) <= ALL_DRAWS_LIMIT;
    if (checked.everyDraw)
        return checked;
    checked.draws.clear();
    for (int sample = 0; sample < SAMPLED_DRAWS; ++sample) {
        // Each sample gets its own picker seed: step 3 uses 600 to 799 and step 4 starts at 800,
        // so neighbouring steps do not repeat each other's samples.
        Solver::SeededPicker pick(seed * SAMPLED_DRAWS + static_cast<uint64_t>(sample));
        checked.draws.push_back(Solver::ColourDraw::Apply(stage, std::ref(pick)));
    }
    return checked;
}

int StageCheck::TrayNeed(Solver::Stage drawn) {
    if (!Wins(drawn))
        return 0;
    // A larger tray wins whatever a smaller one does, so the need is found by halving.
    int losing = 0;
    int winning = drawn.trayCapacity;
    // `losing` stays a capacity that loses and `winning` one that wins; 0 is taken as losing
    // without a solve. From 7 with a need of 5 it tries 3 (loses), 5 (wins) and 4 (loses), then
    // stops at 5.
    while (winning - losing > 1) {
        drawn.trayCapacity = (losing + winning) / 2;
        (Wins(drawn) ? winning : losing) = drawn.trayCapacity;
    }
    return winning;
}

StageMeasure StageCheck::Measure(const StageRecord& stage, uint64_t seed) {
    StageMeasure measure;
    const CheckedDraws checked = DrawsToCheck(Solver::StageLoader::FromRecord(stage), seed);
    measure.everyDraw = checked.everyDraw;
    for (const Solver::Stage& drawn : checked.draws) {
        const int need = TrayNeed(drawn);
        if (need == 0)
            throw StageRejected("solver: draw " + std::to_string(measure.drawsChecked + 1) + " of " +
                                std::to_string(checked.draws.size()) + " cannot be won");
        measure.trayNeed = std::max(measure.trayNeed, need);
        ++measure.drawsChecked;
    }
    return measure;
}

} // namespace Generator
