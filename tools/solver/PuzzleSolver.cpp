/*
 * Searches tap orders depth first on an explicit stack, where each frame holds a board, its
 * ordered taps and the index of the next one to try. A tap is played on a copy of the top board: a
 * win reads the path off the stack, a loss or an already searched board is dropped, and anything
 * else becomes the new top.
 */
#include "PuzzleSolver.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace Solver {
namespace {

struct Frame {
    Board board;
    std::vector<int> taps;
    size_t next = 0;
};

// The tap each frame last tried, root first.
std::vector<int> PathOf(const std::vector<Frame>& stack) {
    std::vector<int> path;
    path.reserve(stack.size());
    for (const Frame& frame : stack)
        path.push_back(frame.taps[frame.next - 1]);
    // Solve advances next before playing a tap, so the tap just tried sits one behind it.
    return path;
}

} // namespace

Solution PuzzleSolver::Solve(const Stage& stage, uint64_t budget) {
    return Solve(Board(stage), budget);
}

Solution PuzzleSolver::Solve(const Board& board, uint64_t budget) {
    Solution solution;
    if (board.GetOutcome() != Outcome::Playing) {
        solution.verdict = board.GetOutcome() == Outcome::Won ? Verdict::Solved : Verdict::Unsolvable;
        return solution;
    }
    std::unordered_set<StateKey> searched;
    std::vector<Frame> stack;
    stack.push_back({board, OrderedTaps(board)});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.taps.size()) {
            // Recorded only after every tap has failed, so a key in the set stands for a whole
            // subtree without a win.
            searched.insert(top.board.Key());
            stack.pop_back();
            continue;
        }
        const int tap = top.taps[top.next++];
        // Leaves the verdict at its default, Undecided.
        if (solution.explored == budget)
            return solution;
        ++solution.explored;
        Board child = top.board;
        const Outcome outcome = child.Tap(tap);
        if (outcome == Outcome::Won) {
            solution.taps = PathOf(stack);
            solution.verdict = Verdict::Solved;
            return solution;
        }
        if (outcome == Outcome::Lost || searched.contains(child.Key()))
            continue;
        std::vector<int> taps = OrderedTaps(child);
        // The push may reallocate the stack, so top must not be used after it.
        stack.push_back({std::move(child), std::move(taps)});
    }
    solution.verdict = Verdict::Unsolvable;
    return solution;
}

std::vector<int> PuzzleSolver::OrderedTaps(const Board& board) {
    std::vector<int> taps = board.TappableIds();
    // Two of a colour in the tray sort before one, one before none; ties keep stage order.
    std::stable_sort(taps.begin(), taps.end(), [&board](int a, int b) {
        const Tray& tray = board.GetTray();
        return tray.Count(board.NextColour(a)) > tray.Count(board.NextColour(b));
    });
    return taps;
}

} // namespace Solver
