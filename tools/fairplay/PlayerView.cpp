/*
 * Turns a solver board into the limited picture a player has, and plays taps forward on copies of
 * that picture without going back to the board. Of reads the board once and keeps per-node state
 * by position rather than by id; the ids, kinds and opening links sit in one layout shared by
 * every view descended from it. AfterTap changes only its copy, so a look-ahead can branch freely
 * from one view.
 */
#include "PlayerView.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

namespace FairPlay {
namespace {

using Solver::NodeKind;
using Solver::StageNode;

bool IsDrawn(const StageNode& node) {
    return node.kind == NodeKind::Flower || node.kind == NodeKind::Tunnel;
}

// Only the flower in the tunnel's mouth shows, a bud before the water comes; a crate hides its flower until
// the water breaks it.
int ShownColour(const StageNode& node, const Solver::Board& board) {
    const int left = board.FlowersLeft(node.id);
    if (left == 0)
        return PlayerView::HIDDEN;
    // The index counts from the queue's full length: with 3 queued and 1 left it is 3 - 1 = 2, the
    // last entry.
    if (node.kind == NodeKind::Tunnel)
        return node.queue[node.queue.size() - static_cast<size_t>(left)];
    return node.boxed && board.IsBlocked(node.id) ? PlayerView::HIDDEN : node.colour;
}

} // namespace

PlayerView PlayerView::Of(const Solver::Board& board) {
    PlayerView view(board.GetTray());
    auto layout = std::make_shared<Layout>();
    for (const StageNode& node : board.Nodes())
        if (IsDrawn(node)) {
            layout->ids.push_back(node.id);
            layout->tunnels.push_back(node.kind == NodeKind::Tunnel);
            view._open.push_back(!board.IsBlocked(node.id));
            view._left.push_back(board.FlowersLeft(node.id));
            view._colours.push_back(ShownColour(node, board));
            view._flowersLeft += view._left.back();
        }
    // A second pass, because an opened node may stand later in the order and has no position until
    // every drawn node is listed.
    for (const int id : layout->ids) {
        std::vector<size_t>& opens = layout->opens.emplace_back();
        for (const int reached : board.WouldOpen(id)) {
            const auto found = std::find(layout->ids.begin(), layout->ids.end(), reached);
            if (found != layout->ids.end())
                opens.push_back(static_cast<size_t>(std::distance(layout->ids.begin(), found)));
        }
    }
    view._layout = std::move(layout);
    return view;
}

bool PlayerView::CanTap(size_t node) const {
    return !IsWon() && !IsLost() && _open[node] && _left[node] > 0 && _colours[node] != HIDDEN;
}

PlayerView PlayerView::AfterTap(size_t node) const {
    if (!CanTap(node))
        throw std::logic_error("Node " + std::to_string(IdOf(node)) + " shows nothing to tap");
    PlayerView after = *this;
    after._tray.Place(_colours[node]);
    --after._left[node];
    --after._flowersLeft;
    after._colours[node] = HIDDEN;
    if (after._left[node] == 0)
        for (const size_t opened : _layout->opens[node])
            after._open[opened] = true;
    // A winning tap leaves its flower unmatched; IsLost tests IsWon first, so a full tray is then
    // no loss.
    if (!after.IsWon())
        after._tray.Match();
    return after;
}

} // namespace FairPlay
