#pragma once

#include "tools/solver/Board.h"
#include "tools/solver/Tray.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace FairPlay {

// A board as the screen shows it to a player: the tray, and for every flower and tunnel whether water has
// reached it, how many flowers it still holds (a tunnel's count) and the colour a player can see. A flower
// in a crate shows no colour until water breaks the crate; a tunnel shows only its front flower. Junctions
// and start points are not drawn, but the channels are, so each node knows what emptying it would open.
// Built from a Board and holding nothing else, a chooser given a view cannot read what the screen hides.
class PlayerView {
public:
    static constexpr int HIDDEN = -1;

    static PlayerView Of(const Solver::Board& board);

    // Flowers and tunnels, in stage order.
    size_t NodeCount() const { return _layout->ids.size(); }
    int IdOf(size_t node) const { return _layout->ids[node]; }
    bool IsTunnel(size_t node) const { return _layout->tunnels[node]; }
    // Water has reached it.
    bool IsOpen(size_t node) const { return _open[node]; }
    int FlowersLeft(size_t node) const { return _left[node]; }
    // The colour of the flower a tap would take (a tunnel's front one), or HIDDEN.
    int ColourOf(size_t node) const { return _colours[node]; }
    // Open, holding a flower whose colour shows.
    bool CanTap(size_t node) const;
    const Solver::Tray& GetTray() const { return _tray; }

    bool IsWon() const { return _flowersLeft == 0; }
    bool IsLost() const { return !IsWon() && _tray.IsFull(); }

    // What the player expects to see after tapping the node (which CanTap): the flower in the tray and
    // matched, and what the emptied node opens; a tunnel's next flower and an opened crate show no colour
    // until they do. Throws std::logic_error unless CanTap.
    PlayerView AfterTap(size_t node) const;

private:
    // What never changes in a stage: who is who and which channels lead where.
    struct Layout {
        std::vector<int> ids;
        std::vector<bool> tunnels;
        // Per node, the nodes that emptying it would open, as the board stood when the view was taken.
        std::vector<std::vector<size_t>> opens;
    };

    explicit PlayerView(Solver::Tray tray) : _tray(std::move(tray)) {}

    std::shared_ptr<const Layout> _layout;
    std::vector<bool> _open;
    std::vector<int> _left;
    std::vector<int> _colours;
    Solver::Tray _tray;
    int _flowersLeft = 0;
};

} // namespace FairPlay
