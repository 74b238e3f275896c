#pragma once

#include "tools/solver/Board.h"
#include "tools/solver/Stage.h"

#include <cstdint>
#include <unordered_set>

namespace Difficulty {

enum class LossVerdict : uint8_t {
    // Some order of taps fills the tray.
    Losable,
    // No order of taps does: the stage cannot be lost.
    Safe,
    // The budget ran out first.
    Undecided,
};

// Whether a player can lose a stage whose colours are drawn. A stage with too few flowers of distinct
// colours to fill the tray without a match is safe outright; else a depth-first search looks for a tap order
// that fills the tray, trying first the taps a careless player makes (a colour the tray lacks, never the
// match).
class LossSearch {
public:
    static constexpr uint64_t DEFAULT_BUDGET = 2'000'000;

    static LossVerdict Search(const Solver::Stage& drawn, uint64_t budget = DEFAULT_BUDGET);

private:
    explicit LossSearch(uint64_t budget) : _budget(budget) {}

    bool Loses(const Solver::Board& board);

    uint64_t _budget;
    bool _outOfBudget = false;
    // Boards from which no order loses.
    std::unordered_set<Solver::StateKey> _safe;
};

} // namespace Difficulty
