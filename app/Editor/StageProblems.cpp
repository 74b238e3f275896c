/*
 * Checks a stage record without playing it and lists what it finds. Find runs the checks in turn
 * over one shared vector, so the order of the calls is the order of the list. Helpers at the top
 * turn the record's optional fields into plain vectors, reading a missing one as empty. The colour
 * and draw checks both compare the open entries from OpenEntryOwners with the counts from
 * DrawCountsOf, so a change to either helper affects both checks.
 */
#include "app/Editor/StageProblems.h"

#include "LevelEditor/DrawCounts.h"
#include "LevelEditor/FlowerNodeData.h"
#include "LevelEditor/SerializedVector3.h"
#include "LevelEditor/TunnelNodeData.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cstddef>
#include <map>
#include <numeric>
#include <set>
#include <vector>

namespace App::Editor {
namespace {

using LevelEditor::FlowerColor;
using LevelEditor::NodeData;
using LevelEditor::NodeType;

const std::vector<NodeData>& NodesOf(const StageProblems::LevelRecord& record) {
    // Static, so that the returned reference stays valid after the call when the record has no
    // nodes.
    static const std::vector<NodeData> none;
    const auto& nodes = record.custom_level_properties.Nodes;
    return nodes ? *nodes : none;
}

const std::vector<LevelEditor::ConnectionData>& ConnectionsOf(const StageProblems::LevelRecord& record) {
    static const std::vector<LevelEditor::ConnectionData> none;
    const auto& connections = record.custom_level_properties.Connections;
    return connections ? *connections : none;
}

std::vector<FlowerColor> QueueOf(const NodeData& node) {
    // The queue is parsed from the node's Data on each call; a missing colour list comes back
    // empty, which FindEmptyTunnels then reports.
    return LevelEditor::TunnelNodeData::FromJson(node.Data).Colors.value_or(std::vector<FlowerColor>{});
}

// Every colour a node holds before the draw: a flower's one, a tunnel's queue; None for an open entry.
std::vector<FlowerColor> ColoursOf(const NodeData& node) {
    if (node.Type == NodeType::Flower)
        return {LevelEditor::FlowerNodeData::FromJson(node.Data).Color};
    if (node.Type == NodeType::Tunnel)
        return QueueOf(node);
    return {};
}

// The open entries in the order the game draws them: every tunnel's, then every flower's, in stage order.
std::vector<int32_t> OpenEntryOwners(const std::vector<NodeData>& nodes) {
    std::vector<int32_t> owners;
    // An id is listed once per open entry. Tunnel 5 with two open entries and open flower 2 give
    // {5, 5, 2}, even if the flower comes first in the record. FindDrawsWithoutCandidate relies on
    // this order to tell which entries go without.
    for (const NodeType type : {NodeType::Tunnel, NodeType::Flower})
        for (const NodeData& node : nodes)
            if (node.Type == type)
                for (const FlowerColor colour : ColoursOf(node))
                    if (colour == FlowerColor::None)
                        owners.push_back(node.Id);
    return owners;
}

// Only the first CANDIDATES entries are ever drawn from, and a count below 0 gives nothing.
std::vector<int32_t> DrawCountsOf(const StageProblems::LevelRecord& record) {
    std::vector<int32_t> counts =
        record.custom_level_properties.RandomFlowerColorData.value_or(std::vector<int32_t>{});
    // The list is only ever shortened, never padded. Negative counts are then raised to 0 so they
    // cannot offset others in a sum: {3, -2, 6} becomes {3, 0, 6} and gives out 9, not 7.
    counts.resize(std::min<size_t>(counts.size(), LevelEditor::DrawCounts::CANDIDATES));
    for (int32_t& count : counts)
        count = std::max(count, 0);
    return counts;
}

glm::vec3 PositionOf(const NodeData& node) {
    // A node with no position counts as standing at the origin, so two such nodes are reported as
    // overlapping.
    return node.Position ? LevelEditor::SerializedVector3::ToVector3(*node.Position) : glm::vec3(0.0f);
}

} // namespace

std::vector<StageProblem> StageProblems::Find(const LevelRecord& record) {
    std::vector<StageProblem> problems;
    FindUnreached(record, problems);
    FindColoursNotTriple(record, problems);
    FindEmptyTunnels(record, problems);
    FindOverlapping(record, problems);
    FindDrawsWithoutCandidate(record, problems);
    return problems;
}

void StageProblems::FindUnreached(const LevelRecord& record, std::vector<StageProblem>& problems) {
    // Water passes every node it reaches once that node is taken or emptied, so what it reaches is what a
    // channel path joins to a start node.
    std::set<int32_t> reached;
    // Holds the nodes reached whose channels have not been followed yet. If the stage has no start
    // node it stays empty, and every node is reported.
    std::vector<int32_t> frontier;
    for (const NodeData& node : NodesOf(record))
        if (node.Type == NodeType::Start && reached.insert(node.Id).second)
            frontier.push_back(node.Id);
    while (!frontier.empty()) {
        const int32_t id = frontier.back();
        frontier.pop_back();
        for (const auto& channel : ConnectionsOf(record)) {
            // Channels work in both directions. For id 4, channel 4-7 gives 7 and 7-4 gives 7 too;
            // channel 2-9 falls back to 4 itself, which the next test skips.
            const int32_t other = channel.Id1 == id ? channel.Id2 : channel.Id2 == id ? channel.Id1 : id;
            // Only a first visit goes on the frontier, so a ring of channels cannot keep the loop
            // running.
            if (other != id && reached.insert(other).second)
                frontier.push_back(other);
        }
    }
    for (const NodeData& node : NodesOf(record))
        if (!reached.contains(node.Id))
            problems.push_back({ProblemKind::Unreached,
                                {node.Id},
                                0,
                                fmt::format("Node {}: no channel path joins it to a start node", node.Id)});
}

void StageProblems::FindColoursNotTriple(const LevelRecord& record, std::vector<StageProblem>& problems) {
    const std::vector<NodeData>& nodes = NodesOf(record);
    // Both maps are keyed by colour number and sorted, so the problems come out in rising colour
    // order.
    std::map<int32_t, std::vector<int32_t>> holders;
    std::map<int32_t, int64_t> totals;
    for (const NodeData& node : nodes)
        for (const FlowerColor colour : ColoursOf(node))
            if (colour != FlowerColor::None) {
                const auto number = static_cast<int32_t>(colour);
                ++totals[number];
                // A node's entries are visited one after another, so looking at the last holder is
                // enough to avoid repeats: a tunnel 5 with queue {2, 2, 2} adds 3 to the total of
                // colour 2 but is listed once.
                if (holders[number].empty() || holders[number].back() != node.Id)
                    holders[number].push_back(node.Id);
            }
    // When the counts give out exactly as many colours as there are open entries, every count is drawn in
    // full and adds to its colour; otherwise only the colours no draw can give are certain.
    const std::vector<int32_t> draws = DrawCountsOf(record);
    // The int64_t start value makes the sum run in 64 bits, so large counts do not overflow.
    const auto drawTotal = std::accumulate(draws.begin(), draws.end(), int64_t{0});
    const bool isDrawnInFull = drawTotal == static_cast<int64_t>(OpenEntryOwners(nodes).size());
    // The index in draws is the colour number. With two fixed flowers of colour 1 and draws {0,
    // 4}, four open entries make its total 6, which passes. With three open entries the drawn
    // number is uncertain, so colour 1 is dropped and not reported.
    for (size_t candidate = 0; candidate < draws.size(); ++candidate)
        if (draws[candidate] > 0) {
            if (isDrawnInFull)
                totals[static_cast<int32_t>(candidate)] += draws[candidate];
            else
                totals.erase(static_cast<int32_t>(candidate));
        }
    // A colour known only from the counts has no holder, so its problem carries an empty node
    // list.
    for (const auto& [colour, total] : totals)
        if (total % 3 != 0)
            problems.push_back(
                {ProblemKind::ColourNotTriple, holders[colour], colour,
                 fmt::format("Colour {}: {} flowers, not a multiple of three", colour, total)});
}

void StageProblems::FindEmptyTunnels(const LevelRecord& record, std::vector<StageProblem>& problems) {
    for (const NodeData& node : NodesOf(record))
        if (node.Type == NodeType::Tunnel && QueueOf(node).empty())
            problems.push_back({ProblemKind::EmptyTunnel,
                                {node.Id},
                                0,
                                fmt::format("Tunnel {}: its queue is empty", node.Id)});
}

void StageProblems::FindOverlapping(const LevelRecord& record, std::vector<StageProblem>& problems) {
    const std::vector<NodeData>& nodes = NodesOf(record);
    // Starting second after first compares each pair once and never a node with itself.
    for (size_t first = 0; first < nodes.size(); ++first)
        for (size_t second = first + 1; second < nodes.size(); ++second) {
            const glm::vec3 a = PositionOf(nodes[first]);
            const glm::vec3 b = PositionOf(nodes[second]);
            // On the board's plane: depth does not part two nodes the camera shows in one place.
            if (glm::distance(glm::vec2(a), glm::vec2(b)) < OVERLAP_DISTANCE)
                problems.push_back(
                    {ProblemKind::Overlapping,
                     {nodes[first].Id, nodes[second].Id},
                     0,
                     fmt::format("Nodes {} and {} overlap", nodes[first].Id, nodes[second].Id)});
        }
}

void StageProblems::FindDrawsWithoutCandidate(const LevelRecord& record,
                                              std::vector<StageProblem>& problems) {
    const std::vector<int32_t> owners = OpenEntryOwners(NodesOf(record));
    const std::vector<int32_t> draws = DrawCountsOf(record);
    // Entries from this index on find no count left. With owners {5, 5, 2} and one colour
    // available, entries 1 and 2 go without, so nodes 5 and 2 are named. When the counts cover all
    // entries, the loop does not run.
    const auto available = static_cast<size_t>(std::accumulate(draws.begin(), draws.end(), int64_t{0}));
    // Each node once, however many of its entries go without.
    std::set<int32_t> named;
    for (size_t entry = available; entry < owners.size(); ++entry)
        if (named.insert(owners[entry]).second)
            problems.push_back({ProblemKind::NoCandidate,
                                {owners[entry]},
                                0,
                                fmt::format("Node {}: its colour draw finds no count left", owners[entry])});
}

} // namespace App::Editor
