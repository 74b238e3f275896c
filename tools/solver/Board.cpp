/*
 * Plays the flower-tapping puzzle: a tap moves a flower into the tray, and a node that has given
 * its last one sends water along its channels and opens the nodes it reaches. The graph is built
 * and checked once and never changes afterwards; the progress lives in per-node counts, blocked
 * and wet flags, the tray and the outcome. Public calls take node ids and translate them to
 * indices, which the private helpers use. Once the outcome is Won or Lost, further taps throw.
 */
#include "Board.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

namespace Solver {

struct Board::Graph {
    // A channel's far end as seen from one end.
    struct Link {
        // Both ends of a channel carry the same number, an index into the wet flags, so water
        // coming from either end marks the channel once.
        size_t channel = 0;
        size_t node = 0;
    };

    std::vector<StageNode> nodes;
    std::unordered_map<int, size_t> indexById;
    // Per node, its channels in stage order, whichever end it is.
    std::vector<std::vector<Link>> links;
    size_t channelCount = 0;
};

Board::Board(const Stage& stage) : _graph(BuildGraph(stage)), _tray(stage.trayCapacity) {
    const size_t count = _graph->nodes.size();
    _handedOver.assign(count, 0);
    _blocked.assign(count, true);
    _wet.assign(_graph->channelCount, false);
    for (size_t node = 0; node < count; ++node) {
        const StageNode& data = _graph->nodes[node];
        _flowersLeft += data.kind == NodeKind::Flower ? 1 : static_cast<int>(data.queue.size());
        // A node is open from the first moment when any of its channels reaches a start node.
        for (const Graph::Link& link : _graph->links[node])
            if (data.kind == NodeKind::Start || _graph->nodes[link.node].kind == NodeKind::Start)
                _blocked[node] = false;
    }
    // Flooding from the start nodes reaches past their direct neighbours: with start, junction and
    // flower in a chain, the loop above opens only the first two, and this one opens the flower.
    for (size_t node = 0; node < count; ++node)
        if (_graph->nodes[node].kind == NodeKind::Start)
            OpenNodes(node);
    // A stage without any flowers is won before the first tap.
    if (_flowersLeft == 0)
        _outcome = Outcome::Won;
}

bool Board::IsBlocked(int id) const {
    return _blocked[IndexOf(id)];
}

bool Board::CanTap(int id) const {
    return CanTapAt(IndexOf(id));
}

std::vector<int> Board::TappableIds() const {
    std::vector<int> ids;
    if (_outcome != Outcome::Playing)
        return ids;
    for (size_t node = 0; node < _graph->nodes.size(); ++node)
        if (CanTapAt(node))
            ids.push_back(_graph->nodes[node].id);
    return ids;
}

// The count of flowers already handed over is the position of the next one in a tunnel's queue, so
// the queue itself is never shortened. The CanTapAt check also keeps that position inside the
// queue.
int Board::NextColour(int id) const {
    const size_t node = IndexOf(id);
    const StageNode& data = _graph->nodes[node];
    if (!CanTapAt(node))
        throw std::logic_error("Node " + std::to_string(id) + " refuses a tap");
    return data.kind == NodeKind::Tunnel ? data.queue[_handedOver[node]] : data.colour;
}

Outcome Board::Tap(int id) {
    if (_outcome != Outcome::Playing)
        throw std::logic_error("The stage is already decided");
    // Has to be read before the count goes up: it refuses an illegal tap while nothing has changed
    // yet, and a tunnel's colour is looked up at the old count.
    const int colour = NextColour(id);
    const size_t node = IndexOf(id);
    ++_handedOver[node];
    --_flowersLeft;
    _tray.Place(colour);
    // A tunnel holds the water back until its last flower is gone: with a queue of 3, only the
    // third tap opens its neighbours.
    if (IsEmptied(node))
        OpenNodes(node);
    // The win is tested before the tray, so the last flower wins even if it takes the last slot.
    if (_flowersLeft == 0)
        return _outcome = Outcome::Won;
    // Matching comes before the fullness test, so the stage is lost only if the tray is still full
    // after it.
    _tray.Match();
    if (_tray.IsFull())
        _outcome = Outcome::Lost;
    return _outcome;
}

// Two boards of the same stage with equal keys stand at the same point. Blocked nodes and wet
// channels are left out because they follow from which nodes are emptied.
StateKey Board::Key() const {
    StateKey key;
    key.reserve(_handedOver.size() + _tray.Slots().size());
    for (const uint32_t handed : _handedOver)
        key.push_back(static_cast<char32_t>(handed));
    const size_t trayStart = key.size();
    for (const int colour : _tray.Slots())
        key.push_back(static_cast<char32_t>(static_cast<uint32_t>(colour)));
    // Only the tray part is sorted, so the order in which colours arrived does not matter: counts
    // 1, 0 with tray 3, 1 give 1, 0, 1, 3. The counts stay in node order, since their position
    // says whose they are.
    std::sort(key.begin() + static_cast<std::ptrdiff_t>(trayStart), key.end());
    return key;
}

size_t Board::IndexOf(int id) const {
    const auto found = _graph->indexById.find(id);
    if (found == _graph->indexById.end())
        throw std::out_of_range("No node has id " + std::to_string(id));
    return found->second;
}

// Start nodes and junctions refuse taps even when open; a flower accepts one tap, a tunnel as many
// as its queue is long.
bool Board::CanTapAt(size_t node) const {
    const StageNode& data = _graph->nodes[node];
    if (_outcome != Outcome::Playing || _blocked[node])
        return false;
    if (data.kind == NodeKind::Flower)
        return _handedOver[node] == 0;
    return data.kind == NodeKind::Tunnel && _handedOver[node] < data.queue.size();
}

bool Board::IsEmptied(size_t node) const {
    const StageNode& data = _graph->nodes[node];
    return data.kind == NodeKind::Flower ? _handedOver[node] == 1 : _handedOver[node] == data.queue.size();
}

// The queue is the stage's original one, so this means a tunnel that never held a flower. One
// emptied by taps passes water on through Tap instead.
bool Board::PassesWaterOn(const StageNode& node) {
    return node.kind == NodeKind::Junction || (node.kind == NodeKind::Tunnel && node.queue.empty());
}

// The wet flags are a parameter so that OpenNodes can change the board's own while WouldOpen works
// on a copy.
template <typename Visit>
void Board::Flood(size_t node, std::vector<bool>& wet, Visit visit) const {
    // Junctions and empty tunnels pass water on at once; a stack instead of recursion keeps long chains safe.
    std::vector<size_t> sources{node};
    while (!sources.empty()) {
        const size_t source = sources.back();
        sources.pop_back();
        for (const Graph::Link& link : _graph->links[source]) {
            // Skipping wet channels also ends the walk on loops, because each channel is crossed
            // at most once.
            if (wet[link.channel])
                continue;
            wet[link.channel] = true;
            visit(link.node);
            if (PassesWaterOn(_graph->nodes[link.node]))
                sources.push_back(link.node);
        }
    }
}

const std::vector<StageNode>& Board::Nodes() const {
    return _graph->nodes;
}

int Board::FlowersLeft(int id) const {
    const size_t node = IndexOf(id);
    const StageNode& data = _graph->nodes[node];
    if (data.kind == NodeKind::Flower)
        return _handedOver[node] == 0 ? 1 : 0;
    if (data.kind == NodeKind::Tunnel)
        return static_cast<int>(data.queue.size() - _handedOver[node]);
    return 0;
}

// Answers as if the node were emptied now, however many flowers it still holds, and leaves the
// board untouched.
std::vector<int> Board::WouldOpen(int id) const {
    std::vector<bool> wet = _wet;
    std::vector<bool> blocked = _blocked;
    std::vector<int> ids;
    Flood(IndexOf(id), wet, [&](size_t reached) {
        if (blocked[reached] && _graph->nodes[reached].kind != NodeKind::Junction)
            ids.push_back(_graph->nodes[reached].id);
        // Clearing the copied flag keeps a node that is reached through two channels from being
        // listed twice.
        blocked[reached] = false;
    });
    return ids;
}

void Board::OpenNodes(size_t node) {
    Flood(node, _wet, [this](size_t reached) { _blocked[reached] = false; });
}

std::shared_ptr<const Board::Graph> Board::BuildGraph(const Stage& stage) {
    auto graph = std::make_shared<Graph>();
    graph->nodes = stage.nodes;
    graph->links.resize(stage.nodes.size());
    // All ids have to be indexed before the channels are resolved, as a channel may name any node
    // in the list.
    for (size_t node = 0; node < stage.nodes.size(); ++node)
        if (!graph->indexById.emplace(stage.nodes[node].id, node).second)
            throw std::invalid_argument("Duplicate node id " + std::to_string(stage.nodes[node].id));
    std::vector<std::pair<int, int>> pairs;
    for (const Channel& channel : stage.channels) {
        const auto end1 = graph->indexById.find(channel.id1);
        const auto end2 = graph->indexById.find(channel.id2);
        if (end1 == graph->indexById.end() || end2 == graph->indexById.end())
            throw std::invalid_argument("Channel " + std::to_string(channel.id1) + "-" +
                                        std::to_string(channel.id2) + " names an id that has no node");
        if (std::find(pairs.begin(), pairs.end(), std::pair{channel.id1, channel.id2}) != pairs.end())
            throw std::invalid_argument("Duplicate channel " + std::to_string(channel.id1) + "-" +
                                        std::to_string(channel.id2));
        pairs.emplace_back(channel.id1, channel.id2);
        const size_t index = graph->channelCount++;
        graph->links[end1->second].push_back({index, end2->second});
        // A channel from a node to itself is listed once, not twice.
        if (end2->second != end1->second)
            graph->links[end2->second].push_back({index, end1->second});
    }
    return graph;
}

} // namespace Solver
