#pragma once

#include "app/Editor/CheckReport.h"
#include "tools/solver/Stage.h"

#include <cstdint>
#include <functional>

namespace App::Editor {

// The solver over every distinct colour draw of a stage, as far as the caps let it go.
class StageJudge {
public:
    // Enough for the authored stages; a stage with more draws is judged on the first ones.
    static constexpr int MAX_DRAWS = 256;
    // Per draw, in solver taps.
    static constexpr uint64_t DRAW_BUDGET = 200'000;

    // Asked between draws; true stops the judging early (the report is then of no use).
    using ShouldStop = std::function<bool()>;

    static SolverReport Judge(const Solver::Stage& stage, const ShouldStop& shouldStop = {});

private:
    static DrawVerdict JudgeDraw(const Solver::Stage& stage, const Solver::Stage& drawn);
    // The first draw that is not won beats any that is; among equals, the one that took longer.
    static bool IsHarder(const DrawVerdict& candidate, const DrawVerdict& current);
};

} // namespace App::Editor
