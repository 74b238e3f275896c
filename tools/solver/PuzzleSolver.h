#pragma once

#include "Board.h"
#include "Stage.h"

#include <cstdint>
#include <vector>

namespace Solver {

enum class Verdict : uint8_t {
    // `taps` wins the stage.
    Solved,
    // No order of taps wins.
    Unsolvable,
    // The budget ran out before either was shown.
    Undecided,
};

struct Solution {
    Verdict verdict = Verdict::Undecided;
    // Node ids in tap order; a tunnel's id once per flower it hands over.
    std::vector<int> taps;
    // Taps tried.
    uint64_t explored = 0;
};

// Depth-first search over tap orders. Every tap hands over one more flower, so no board repeats on a path;
// boards whose futures were already searched without a win are remembered by their key and skipped.
class PuzzleSolver {
public:
    static constexpr uint64_t DEFAULT_BUDGET = 2'000'000;

    // The stage as it starts; its colours must already be drawn.
    static Solution Solve(const Stage& stage, uint64_t budget = DEFAULT_BUDGET);
    // From a board in play, for a bot that asks mid-stage.
    static Solution Solve(const Board& board, uint64_t budget = DEFAULT_BUDGET);

private:
    // Taps that complete a match first, then those joining a colour already in the tray.
    static std::vector<int> OrderedTaps(const Board& board);
};

} // namespace Solver
