#pragma once

#include "app/Editor/CheckReport.h"
#include "tools/solver/Stage.h"

#include <cstdint>
#include <functional>

namespace App::Editor {

// The solver over every distinct colour draw of a stage, as far as the caps let it go.
class StageJudge {
public:
    // Every draw of each authored stage (the most has 1680), a few seconds of search at the most.
    static constexpr int MAX_DRAWS = 5000;
    // Per draw, and over all draws, in solver taps.
    static constexpr uint64_t DRAW_BUDGET = 200'000;
    static constexpr uint64_t TOTAL_BUDGET = 20'000'000;

    // Asked between draws; true stops the judging early (the report is then of no use).
    using ShouldStop = std::function<bool()>;

    // Stops after maxDraws draws, or once the draws have used up TOTAL_BUDGET.
    static SolverReport Judge(const Solver::Stage& stage, const ShouldStop& shouldStop = {},
                              int maxDraws = MAX_DRAWS);

private:
    static DrawVerdict JudgeDraw(const Solver::Stage& stage, const Solver::Stage& drawn);
    // The first draw that is not won beats any that is; among equals, the one that took longer.
    static bool IsHarder(const DrawVerdict& candidate, const DrawVerdict& current);
};

} // namespace App::Editor
