/*
 * Deals colours and crates into a stage whose nodes and channels are already laid out. Deal
 * shuffles one list with a colour for every flower, blanks some entries while counting them for
 * the draw, picks the crated flowers and then hands the list out along the nodes. The steps share
 * one random stream, so their order is part of what a seed produces. The stage must come from the
 * same knobs, or the list would not match the flowers and queues it is handed to.
 */
#include "ColourDealer.h"

#include "SeededShuffle.h"

#include "LevelEditor/FlowerNodeData.h"
#include "LevelEditor/NodeData.h"
#include "LevelEditor/TunnelNodeData.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace Generator {
namespace {

using LevelEditor::FlowerColor;
using LevelEditor::NodeData;
using LevelEditor::NodeType;

// Flowers the start's channels reach directly; junctions never hang from the start.
std::unordered_set<int> OpenAtStart(const StageRecord& stage) {
    std::unordered_set<int> starts;
    for (const NodeData& node : *stage.custom_level_properties.Nodes)
        if (node.Type == NodeType::Start)
            starts.insert(node.Id);
    std::unordered_set<int> open;
    for (const auto& channel : *stage.custom_level_properties.Connections) {
        // A channel counts whichever of its ends the start is on.
        if (starts.contains(channel.Id1))
            open.insert(channel.Id2);
        if (starts.contains(channel.Id2))
            open.insert(channel.Id1);
    }
    return open;
}

std::vector<FlowerColor> ShuffledColours(const GeneratorKnobs& knobs, Solver::SeededPicker& random) {
    // Triples go round the colours in turn: 15 items in 3 colours make 5 triples coloured 1, 2, 3,
    // 1, 2, so no colour gets more than one triple above another.
    std::vector<FlowerColor> colours;
    for (int triple = 0; triple < knobs.ItemCount() / 3; ++triple)
        colours.insert(colours.end(), 3, static_cast<FlowerColor>(triple % knobs.colours + 1));
    SeededShuffle(colours, random);
    return colours;
}

// Left open for the stage start to draw; the draw list gets their colours back.
void OpenForDrawing(std::vector<FlowerColor>& colours, int count, std::vector<int32_t>& drawCounts,
                    Solver::SeededPicker& random) {
    // Taking the first positions of a shuffled list opens distinct entries, so none is counted
    // twice.
    std::vector<size_t> positions(colours.size());
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = i;
    SeededShuffle(positions, random);
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        FlowerColor& colour = colours[positions[i]];
        // Counted first, because colour refers to the entry that the next line blanks. Validate
        // keeps colours to 12, which fits the 15 places of the list.
        ++drawCounts[static_cast<size_t>(colour)];
        colour = FlowerColor::None;
    }
}

std::unordered_set<int> CratedFlowers(const StageRecord& stage, int crates, Solver::SeededPicker& random) {
    const std::unordered_set<int> open = OpenAtStart(stage);
    std::vector<int> closed;
    std::vector<int> opened;
    for (const NodeData& node : *stage.custom_level_properties.Nodes)
        if (node.Type == NodeType::Flower)
            (open.contains(node.Id) ? opened : closed).push_back(node.Id);
    SeededShuffle(closed, random);
    SeededShuffle(opened, random);
    // Opened flowers are used only once the closed ones run out: 4 closed, 5 opened and 6 crates
    // give all 4 closed and 2 opened. Crates must not exceed the flowers, which Validate checks.
    closed.insert(closed.end(), opened.begin(), opened.end());
    return {closed.begin(), closed.begin() + crates};
}

} // namespace

void ColourDealer::Deal(StageRecord& stage, const GeneratorKnobs& knobs, Solver::SeededPicker& random) {
    auto& drawCounts = stage.custom_level_properties.RandomFlowerColorData;
    drawCounts = std::vector<int32_t>(DRAW_LIST_SIZE, 0);
    std::vector<FlowerColor> colours = ShuffledColours(knobs, random);
    OpenForDrawing(colours, knobs.randomColours, *drawCounts, random);
    const std::unordered_set<int> crated = CratedFlowers(stage, knobs.crates, random);
    auto next = colours.begin();
    // Queues first, then flowers, in node order: the order in which the stage start draws.
    for (NodeData& node : *stage.custom_level_properties.Nodes)
        if (node.Type == NodeType::Tunnel) {
            LevelEditor::TunnelNodeData tunnel{std::vector<FlowerColor>(next, next + knobs.tunnelQueue)};
            next += knobs.tunnelQueue;
            node.Data = tunnel.ToJson();
        }
    for (NodeData& node : *stage.custom_level_properties.Nodes)
        if (node.Type == NodeType::Flower)
            node.Data = LevelEditor::FlowerNodeData{*next++, crated.contains(node.Id)}.ToJson();
}

} // namespace Generator
