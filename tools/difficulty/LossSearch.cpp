#include "LossSearch.h"

#include <algorithm>
#include <map>
#include <vector>

namespace Difficulty {
namespace {

// Colours the tray holds fewest of first: those spread it the most.
std::vector<int> CarelessFirst(const Solver::Board& board) {
    std::vector<int> taps = board.TappableIds();
    std::stable_sort(taps.begin(), taps.end(), [&board](int first, int second) {
        return board.GetTray().Count(board.NextColour(first)) <
               board.GetTray().Count(board.NextColour(second));
    });
    return taps;
}

// A third flower of a colour leaves with the other two, so a tray fills only with at most two of each
// colour: a stage without enough colours for that cannot be lost, whatever the order.
bool TooFewColoursToFill(const Solver::Stage& drawn) {
    std::map<int, int> counts;
    for (const Solver::StageNode& node : drawn.nodes) {
        if (node.kind == Solver::NodeKind::Flower)
            ++counts[node.colour];
        for (const int colour : node.queue)
            ++counts[colour];
    }
    int mostUnmatched = 0;
    for (const auto& [colour, count] : counts)
        mostUnmatched += std::min(count, Solver::Tray::MATCH_SIZE - 1);
    return mostUnmatched < drawn.trayCapacity;
}

} // namespace

LossVerdict LossSearch::Search(const Solver::Stage& drawn, uint64_t budget) {
    if (TooFewColoursToFill(drawn))
        return LossVerdict::Safe;
    LossSearch search(budget);
    if (search.Loses(Solver::Board(drawn)))
        return LossVerdict::Losable;
    return search._outOfBudget ? LossVerdict::Undecided : LossVerdict::Safe;
}

bool LossSearch::Loses(const Solver::Board& board) {
    for (const int tap : CarelessFirst(board)) {
        if (_budget == 0) {
            _outOfBudget = true;
            return false;
        }
        --_budget;
        Solver::Board next = board;
        const Solver::Outcome outcome = next.Tap(tap);
        if (outcome == Solver::Outcome::Lost)
            return true;
        if (outcome == Solver::Outcome::Playing && !_safe.contains(next.Key()) && Loses(next))
            return true;
    }
    // An unfinished search proves nothing about the board.
    if (!_outOfBudget)
        _safe.insert(board.Key());
    return false;
}

} // namespace Difficulty
