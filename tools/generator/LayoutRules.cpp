/*
 * Treats each channel as a straight segment between the positions of its two nodes and tests
 * distances and crossings on the plane. FirstBroken checks the nodes first, then channel
 * clearance, then the crossing count, and returns the message of the first failure. A node without
 * a position, or a channel naming an id that is not there, is malformed input rather than a broken
 * rule and throws std::invalid_argument. Nothing is kept between calls.
 */
#include "LayoutRules.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace Generator {
namespace {

using LevelEditor::NodeData;
using LevelEditor::NodeType;

// The ids travel with the end points so that the clearance check can skip a channel's own two
// nodes and name the channel in its message.
struct Segment {
    int id1;
    int id2;
    glm::vec2 from;
    glm::vec2 to;
};

glm::vec2 PlaneOf(const NodeData& node) {
    if (!node.Position)
        throw std::invalid_argument("Node " + std::to_string(node.Id) + " has no position");
    return {node.Position->X, node.Position->Y};
}

bool IsVisible(const NodeData& node) {
    return node.Type == NodeType::Flower || node.Type == NodeType::Tunnel;
}

// Positive when b points counter-clockwise of a with y upwards, negative when clockwise, zero when
// they are parallel.
float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Strictly inside both segments; touching or collinear overlap is left to the clearance rule.
bool Crosses(const Segment& a, const Segment& b) {
    constexpr float EPSILON = 1e-5f;
    // d1 and d2 say on which side of a's line the ends of b lie, d3 and d4 the reverse. For a from
    // (0,0) to (2,2) and b from (0,2) to (2,0) they are 4, -4, -4 and 4: opposite signs in both
    // pairs, so the segments cross.
    const float d1 = Cross(a.to - a.from, b.from - a.from);
    const float d2 = Cross(a.to - a.from, b.to - a.from);
    const float d3 = Cross(b.to - b.from, a.from - b.from);
    const float d4 = Cross(b.to - b.from, a.to - b.from);
    return ((d1 > EPSILON && d2 < -EPSILON) || (d1 < -EPSILON && d2 > EPSILON)) &&
           ((d3 > EPSILON && d4 < -EPSILON) || (d3 < -EPSILON && d4 > EPSILON));
}

float DistanceToSegment(glm::vec2 point, const Segment& segment) {
    const glm::vec2 along = segment.to - segment.from;
    const float length2 = glm::dot(along, along);
    // Clamping keeps the nearest point on the segment: for (0,0) to (4,0) and the point (5,1), t
    // is 1.25, cut to 1, and the distance is measured to (4,0). A segment of zero length would
    // divide by zero, so it counts as its start point.
    const float t =
        length2 > 0.0f ? glm::clamp(glm::dot(point - segment.from, along) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(point, segment.from + along * t);
}

std::vector<Segment> SegmentsOf(const StageRecord& stage) {
    const auto& properties = stage.custom_level_properties;
    std::unordered_map<int, glm::vec2> where;
    if (properties.Nodes)
        for (const NodeData& node : *properties.Nodes)
            where[node.Id] = PlaneOf(node);
    std::vector<Segment> segments;
    if (properties.Connections)
        for (const auto& channel : *properties.Connections) {
            const auto from = where.find(channel.Id1);
            const auto to = where.find(channel.Id2);
            if (from == where.end() || to == where.end())
                throw std::invalid_argument("A channel names a node the stage does not have");
            segments.push_back({channel.Id1, channel.Id2, from->second, to->second});
        }
    return segments;
}

std::string NodeName(const NodeData& node) {
    return "node " + std::to_string(node.Id);
}

std::optional<std::string> FirstNodeBroken(const std::vector<NodeData>& nodes) {
    for (size_t i = 0; i < nodes.size(); ++i) {
        const glm::vec2 at = PlaneOf(nodes[i]);
        if (at.x < LayoutRules::MIN_X || at.x > LayoutRules::MAX_X || at.y < LayoutRules::MIN_Y ||
            at.y > LayoutRules::MAX_Y)
            return NodeName(nodes[i]) + " lies outside the board";
        // Looking only at earlier nodes compares each pair once, and the message names the later
        // node first. A distance exactly equal to the gap passes.
        for (size_t j = 0; j < i; ++j) {
            const bool bothVisible = IsVisible(nodes[i]) && IsVisible(nodes[j]);
            const float gap = bothVisible ? LayoutRules::MIN_VISIBLE_GAP : LayoutRules::MIN_GAP;
            if (glm::distance(at, PlaneOf(nodes[j])) < gap)
                return NodeName(nodes[i]) + " overlaps " + NodeName(nodes[j]);
        }
    }
    return std::nullopt;
}

} // namespace

int LayoutRules::CountCrossings(const StageRecord& stage) {
    const std::vector<Segment> segments = SegmentsOf(stage);
    int crossings = 0;
    for (size_t i = 0; i < segments.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (Crosses(segments[i], segments[j]))
                ++crossings;
    return crossings;
}

std::optional<std::string> LayoutRules::FirstBroken(const StageRecord& stage, int crossings) {
    const auto& nodes = stage.custom_level_properties.Nodes;
    if (!nodes)
        return std::nullopt;
    if (auto broken = FirstNodeBroken(*nodes))
        return broken;
    for (const Segment& segment : SegmentsOf(stage))
        for (const NodeData& node : *nodes)
            if (node.Id != segment.id1 && node.Id != segment.id2 &&
                DistanceToSegment(PlaneOf(node), segment) < CHANNEL_CLEARANCE)
                return "the channel " + std::to_string(segment.id1) + "-" + std::to_string(segment.id2) +
                       " runs over " + NodeName(node);
    const int found = CountCrossings(stage);
    if (found != crossings)
        return std::to_string(found) + " crossing channel pairs where " + std::to_string(crossings) +
               " were asked for";
    return std::nullopt;
}

} // namespace Generator
