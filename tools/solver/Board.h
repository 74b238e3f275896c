#pragma once

#include "Stage.h"
#include "Tray.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Solver {

enum class Outcome : uint8_t { Playing, Won, Lost };

// Canonical text of a board's future: the numbers of a board packed into 32-bit characters, so that the
// standard hash and equality apply.
using StateKey = std::u32string;

// A stage in play, with every flight landed and all water arrived: the game's rules applied one tap at a
// time. Copies are cheap and independent; they share the stage's graph, which never changes.
class Board {
public:
    // The stage right after its start: nodes joined to a start node are open, and water has run from every
    // start node. Throws std::invalid_argument for a duplicate id, a channel naming an id that has no
    // node, or a tray capacity below 1.
    explicit Board(const Stage& stage);

    Outcome GetOutcome() const { return _outcome; }
    const Tray& GetTray() const { return _tray; }
    // Throws std::out_of_range for an id that has no node.
    bool IsBlocked(int id) const;

    // An open flower still in its node, or an open tunnel that still holds a flower.
    bool CanTap(int id) const;
    // The ids that CanTap, in stage order; none once the stage is decided.
    std::vector<int> TappableIds() const;
    // The colour a tap on the node would send to the tray; throws std::logic_error unless CanTap.
    int NextColour(int id) const;

    // The stage's nodes in stage order, tunnels with their whole queues as the stage began.
    const std::vector<StageNode>& Nodes() const;
    // Flowers the node still holds: a flower's own until it is taken, a tunnel's queue not yet handed over.
    // Throws std::out_of_range for an id that has no node.
    int FlowersLeft(int id) const;
    // The blocked flowers and tunnels that water would reach once the node is emptied, through junctions, in
    // the order the water reaches them. Throws std::out_of_range for an id that has no node.
    std::vector<int> WouldOpen(int id) const;

    // Takes the flower (a tunnel's front one) into the tray and opens what hangs on the node (a tunnel's
    // only once it is empty). Won when nothing is left on the board, decided before the tray is judged, so
    // a last tap that fills the tray still wins; otherwise matches leave and a full tray loses.
    // Throws std::logic_error when the node refuses the tap or the stage is already decided.
    Outcome Tap(int id);

    // Equal for boards with equal futures: what each node has handed over and the colours in the tray
    // (their order and which channels are wet follow from these or change no rule).
    StateKey Key() const;

private:
    struct Graph;

    static std::shared_ptr<const Graph> BuildGraph(const Stage& stage);
    size_t IndexOf(int id) const;
    bool CanTapAt(size_t node) const;
    bool IsEmptied(size_t node) const;
    // Whether water reaching the node goes straight on to its neighbours.
    static bool PassesWaterOn(const StageNode& node);
    void OpenNodes(size_t node);
    // Runs water from the node through every dry channel, on through junctions, wetting `wet` and visiting
    // each node it reaches.
    template <typename Visit>
    void Flood(size_t node, std::vector<bool>& wet, Visit visit) const;

    std::shared_ptr<const Graph> _graph;
    // Per node: 1 once a flower is taken; for a tunnel, how many flowers it has handed over.
    std::vector<uint32_t> _handedOver;
    std::vector<bool> _blocked;
    std::vector<bool> _wet;
    Tray _tray;
    int _flowersLeft = 0;
    Outcome _outcome = Outcome::Playing;
};

} // namespace Solver
