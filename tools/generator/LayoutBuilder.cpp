/*
 * Builds a random layout in rows below the start, and throws StageRejected when the draws or knobs
 * lead to a dead end. Build chooses the node kinds of each row, places them, numbers them, joins
 * the rows with channels and adds the crossing channels last. Place fills _rows and GiveIds
 * completes it; Join and AddCrossings then refer to nodes by those ids, so the order is fixed.
 * Every choice draws from one picker, so adding, dropping or moving a draw changes the layouts
 * that a seed gives.
 */
#include "LayoutBuilder.h"

#include "SeededShuffle.h"
#include "StageRejected.h"

#include "LevelEditor/ConnectionData.h"
#include "LevelEditor/NodeData.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Generator {
namespace {

using LevelEditor::NodeType;

constexpr float COLUMN_GAP = 1.2f;
constexpr float START_Y = 7.4f;
constexpr float LOWEST_ROW_Y = 1.4f;
constexpr float WIDEST_ROW_GAP = 1.4f;
// Steps of a row's sideways shift and of a child's lean toward one parent or another.
constexpr float NUDGE = 0.3f;

// Positions a tenth apart, as the authored stages use.
float Tidy(float value) {
    return std::round(value * 10.0f) / 10.0f;
}

} // namespace

LayoutBuilder::LayoutBuilder(const GeneratorKnobs& knobs, Solver::SeededPicker& random)
    : _knobs(knobs), _random(random), _start{NodeType::Start, 0.0f, START_Y, 301} {}

StageRecord LayoutBuilder::Build() {
    Place(ChooseRowKinds());
    GiveIds();
    StageRecord stage = Join();
    AddCrossings(stage);
    // With no crossings asked for, AddCrossings does nothing and this is the only test of the
    // layout against the rules.
    if (const auto broken = LayoutRules::FirstBroken(stage, _knobs.crossings))
        throw StageRejected("layout: " + *broken);
    return stage;
}

// Both ends are included: Pick(-2, 2) draws one of 5 values from 0 to 4 and adds -2. High must not
// be below low.
int LayoutBuilder::Pick(int low, int high) {
    return low + _random(high - low + 1);
}

// Row 0 takes the flowers that are open at the start and a drawn number of tunnels; closed buds,
// junctions and the remaining tunnels are shuffled together and cut into the rows below. With 9
// flowers, 4 of them closed, and depth 2, row 0 holds 5 flowers and row 1 the 4 buds.
std::vector<std::vector<NodeType>> LayoutBuilder::ChooseRowKinds() {
    const int open = _knobs.flowers - _knobs.closedBuds;
    const int firstRowRoom = ROW_CAPACITY - open;
    // Something must be tappable at the start, and one row holds everything when there is one.
    const int fewestTunnels = _knobs.depth == 1 ? _knobs.tunnels : (open == 0 ? 1 : 0);
    const int mostTunnels = _knobs.depth == 1 ? _knobs.tunnels : std::min(_knobs.tunnels, firstRowRoom);
    // Checked before the draw, since Pick needs a span that is not empty.
    if (mostTunnels < fewestTunnels || open + fewestTunnels > ROW_CAPACITY)
        throw StageRejected("layout: the first row cannot hold what the start opens");
    const int firstRowTunnels = Pick(fewestTunnels, mostTunnels);
    std::vector<std::vector<NodeType>> kinds(1);
    kinds[0].assign(static_cast<size_t>(open), NodeType::Flower);
    kinds[0].insert(kinds[0].end(), static_cast<size_t>(firstRowTunnels), NodeType::Tunnel);
    SeededShuffle(kinds[0], _random);

    std::vector<NodeType> below(static_cast<size_t>(_knobs.closedBuds), NodeType::Flower);
    below.insert(below.end(), static_cast<size_t>(_knobs.tunnels - firstRowTunnels), NodeType::Tunnel);
    below.insert(below.end(), static_cast<size_t>(_knobs.junctions), NodeType::Dummy);
    SeededShuffle(below, _random);
    auto next = below.begin();
    // At depth 1 nothing is left for below and no sizes come back, so row 0 stays the only row.
    for (const size_t size : ChooseRowSizes(below.size())) {
        kinds.emplace_back(next, next + static_cast<std::ptrdiff_t>(size));
        next += static_cast<std::ptrdiff_t>(size);
    }
    // A junction needs children, so none stays in the last row: it changes places with a node above.
    for (NodeType& kind : kinds.back()) {
        if (kind != NodeType::Dummy)
            continue;
        // Row 0 is left out because its nodes hang from the start, and the last row because a
        // junction there would gain nothing. The list is built again for each junction, as every
        // swap uses up one of the places.
        std::vector<NodeType*> swappable;
        for (size_t row = 1; row + 1 < kinds.size(); ++row)
            for (NodeType& other : kinds[row])
                if (other != NodeType::Dummy)
                    swappable.push_back(&other);
        if (swappable.empty())
            throw StageRejected("layout: no row above the last one can take a junction");
        // The node that comes down is no junction, so the last row is free of them when the loop
        // ends.
        std::swap(kind, *swappable[static_cast<size_t>(_random(static_cast<int>(swappable.size())))]);
    }
    return kinds;
}

// Gives each row one node, then deals the rest singly to random rows that have room. With depth 3
// and 5 nodes below, the 2 rows start at 1 and 1, and the other 3 may make them 3 and 2.
std::vector<size_t> LayoutBuilder::ChooseRowSizes(size_t below) {
    const size_t rows = static_cast<size_t>(_knobs.depth - 1);
    if (below < rows)
        throw StageRejected("layout: too few closed nodes to fill " + std::to_string(_knobs.depth) + " rows");
    if (below > rows * static_cast<size_t>(ROW_CAPACITY))
        throw StageRejected("layout: more nodes than the rows hold");
    std::vector<size_t> sizes(rows, 1);
    for (size_t left = below - rows; left > 0; --left) {
        // Not empty while nodes are left, because the total was checked against the room in all
        // rows.
        std::vector<size_t> roomy;
        for (size_t row = 0; row < rows; ++row)
            if (sizes[row] < static_cast<size_t>(ROW_CAPACITY))
                roomy.push_back(row);
        ++sizes[roomy[static_cast<size_t>(_random(static_cast<int>(roomy.size())))]];
    }
    return sizes;
}

void LayoutBuilder::Place(const std::vector<std::vector<NodeType>>& kinds) {
    // The 6 units between the start and the lowest row are shared out, up to the widest gap: depth
    // 3 would give 2.0 and gets 1.4, while depth 5 gives 1.2 and puts its last row at 1.4.
    const float rowGap =
        std::min(WIDEST_ROW_GAP, (START_Y - LOWEST_ROW_Y) / static_cast<float>(_knobs.depth));
    _rows.clear();
    for (size_t row = 0; row < kinds.size(); ++row) {
        const size_t count = kinds[row].size();
        // Four nodes span 3 * 1.2 = 3.6, so they run from -1.8 to 1.8 before the shift. The count
        // is unsigned, so a row must hold at least one node. The 1e-3 in the step count below
        // keeps rounding error from losing a step when the room is a whole number of nudges.
        const float halfSpan = static_cast<float>(count - 1) * COLUMN_GAP / 2.0f;
        // Rows narrower than the board shift sideways by whole nudges that keep them on it.
        const int shiftSteps = static_cast<int>(std::floor((LayoutRules::MAX_X - halfSpan) / NUDGE + 1e-3f));
        const float shift = static_cast<float>(Pick(-shiftSteps, shiftSteps)) * NUDGE;
        const float y = START_Y - static_cast<float>(row + 1) * rowGap;
        // Ids stay 0 until GiveIds.
        Row placed;
        for (size_t column = 0; column < count; ++column)
            placed.push_back({kinds[row][column],
                              Tidy(static_cast<float>(column) * COLUMN_GAP - halfSpan + shift), Tidy(y), 0});
        _rows.push_back(std::move(placed));
    }
}

void LayoutBuilder::GiveIds() {
    // Each kind counts in its own range, with the start at 301, so ids stay distinct while there
    // are at most 100 flowers and 100 junctions or tunnels of each.
    int nextFlower = 1;
    int nextJunction = 101;
    int nextTunnel = 201;
    for (Row& row : _rows)
        for (PlacedNode& node : row)
            node.id = node.type == NodeType::Flower   ? nextFlower++
                      : node.type == NodeType::Tunnel ? nextTunnel++
                                                      : nextJunction++;
}

// Records the start and then the rows from top to bottom, and writes each channel with the upper
// node as Id1. Every node below row 0 gets one parent, in the row directly above it.
StageRecord LayoutBuilder::Join() {
    StageRecord stage;
    auto& nodes = *stage.custom_level_properties.Nodes;
    auto& channels = *stage.custom_level_properties.Connections;
    const auto record = [&nodes](const PlacedNode& node) {
        nodes.push_back({node.type, node.id, LevelEditor::SerializedVector3{node.x, node.y, 0.0f},
                         LevelEditor::SerializedVector3{}, nlohmann::ordered_json::object()});
    };
    record(_start);
    // The rows must be taken by reference, as the first one is recognised by its address.
    for (const Row& row : _rows)
        for (const PlacedNode& node : row) {
            record(node);
            if (&row == &_rows.front())
                channels.push_back({_start.id, node.id});
        }
    for (size_t row = 1; row < _rows.size(); ++row) {
        const std::vector<size_t> parents = ChooseParents(_rows[row - 1], _rows[row]);
        for (size_t child = 0; child < parents.size(); ++child)
            channels.push_back({_rows[row - 1][parents[child]].id, _rows[row][child].id});
    }
    // Children choose their parents, so a junction can be left without any. Looking at Id1 is
    // enough, since Join puts the parent there.
    for (const Row& row : _rows)
        for (const PlacedNode& node : row)
            if (node.type == NodeType::Dummy &&
                std::none_of(channels.begin(), channels.end(),
                             [&node](const auto& c) { return c.Id1 == node.id; }))
                throw StageRejected("layout: junction " + std::to_string(node.id) + " opens nothing");
    return stage;
}

// Returns one index into the row above for each child, which must not be an empty row. A child at
// 0.6 that draws 2 leans to 1.2 and picks a parent there over one at 0; on a tie the parent
// further left stays.
std::vector<size_t> LayoutBuilder::ChooseParents(const Row& above, const Row& row) {
    std::vector<size_t> parents;
    for (const PlacedNode& child : row) {
        const float leaning = child.x + static_cast<float>(Pick(-2, 2)) * NUDGE;
        size_t nearest = 0;
        for (size_t parent = 1; parent < above.size(); ++parent)
            if (std::abs(above[parent].x - leaning) < std::abs(above[nearest].x - leaning))
                nearest = parent;
        parents.push_back(nearest);
    }
    // Children left to right hang from parents left to right: channels of one gap never cross.
    std::sort(parents.begin(), parents.end());
    return parents;
}

// Adds one crossing per round by trying each missing channel between neighbouring rows and drawing
// one of those that pass. Later rounds count from a stage that already holds the earlier
// additions, so candidates are worked out anew each time.
void LayoutBuilder::AddCrossings(StageRecord& stage) {
    auto& channels = *stage.custom_level_properties.Connections;
    const auto joined = [&channels](int a, int b) {
        return std::any_of(channels.begin(), channels.end(), [a, b](const LevelEditor::ConnectionData& c) {
            return (c.Id1 == a && c.Id2 == b) || (c.Id1 == b && c.Id2 == a);
        });
    };
    for (int added = 0; added < _knobs.crossings; ++added) {
        const int before = LayoutRules::CountCrossings(stage);
        std::vector<LevelEditor::ConnectionData> candidates;
        for (size_t row = 1; row < _rows.size(); ++row)
            for (const PlacedNode& parent : _rows[row - 1])
                for (const PlacedNode& child : _rows[row]) {
                    // Channels at a junction are left as Join made them.
                    if (parent.type == NodeType::Dummy || child.type == NodeType::Dummy ||
                        joined(parent.id, child.id))
                        continue;
                    // Tried on the stage itself, since the rules look at a whole stage; it must
                    // come off again before the next trial, whatever the result.
                    channels.push_back({parent.id, child.id});
                    // One more crossing, and no other rule broken short of the crossings still to come.
                    const auto broken = LayoutRules::FirstBroken(stage, before + 1);
                    if (!broken)
                        candidates.push_back(channels.back());
                    channels.pop_back();
                }
        if (candidates.empty())
            throw StageRejected("layout: no channel can add a crossing");
        channels.push_back(candidates[static_cast<size_t>(_random(static_cast<int>(candidates.size())))]);
    }
}

} // namespace Generator
