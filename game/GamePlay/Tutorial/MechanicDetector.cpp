#include "GamePlay/Tutorial/MechanicDetector.h"

#include "LevelEditor/FlowerNodeData.h"
#include "LevelEditor/TunnelNodeData.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace GamePlay::Tutorial {
namespace {

using LevelEditor::ConnectionData;
using LevelEditor::FlowerColor;
using LevelEditor::NodeData;
using LevelEditor::NodeType;

template <typename T>
const std::vector<T>& OrEmpty(const std::optional<std::vector<T>>& list) {
    static const std::vector<T> EMPTY;
    return list ? *list : EMPTY;
}

// The stage as a graph: its nodes by id and the channels as the file lists them. Views the stage, which
// outlives it.
class StageGraph {
public:
    explicit StageGraph(const LevelEditor::CustomLevelProperties& stage)
        : _nodes(OrEmpty(stage.Nodes)), _channels(OrEmpty(stage.Connections)) {
        for (const NodeData& node : _nodes)
            _byId.emplace(node.Id, &node);
        for (const ConnectionData& channel : _channels) {
            if (IsType(channel.Id2, NodeType::Start))
                _wateredAtStart.insert(channel.Id1);
            if (IsType(channel.Id1, NodeType::Start))
                _wateredAtStart.insert(channel.Id2);
        }
    }

    const std::vector<NodeData>& Nodes() const { return _nodes; }
    const std::vector<ConnectionData>& Channels() const { return _channels; }

    const NodeData* Find(int32_t id) const {
        const auto it = _byId.find(id);
        return it == _byId.end() ? nullptr : it->second;
    }
    bool IsType(int32_t id, NodeType type) const {
        const NodeData* node = Find(id);
        return node && node->Type == type;
    }
    // Water reaches it only through another node's channel: no channel joins it to a start node.
    bool IsBlockedAtStart(int32_t id) const { return !_wateredAtStart.contains(id); }
    // The ids of nodes, in the file's order, that pass the test.
    std::vector<int32_t> Select(const std::function<bool(const NodeData&)>& test) const {
        std::vector<int32_t> ids;
        for (const NodeData& node : _nodes)
            if (test(node))
                ids.push_back(node.Id);
        return ids;
    }
    // A board point of the node; none without a position.
    std::optional<glm::vec2> Point(int32_t id) const {
        const NodeData* node = Find(id);
        if (!node || !node->Position)
            return std::nullopt;
        return glm::vec2(node->Position->X, node->Position->Y);
    }

private:
    const std::vector<NodeData>& _nodes;
    const std::vector<ConnectionData>& _channels;
    std::map<int32_t, const NodeData*> _byId;
    std::set<int32_t> _wateredAtStart;
};

bool IsTappable(const NodeData& node) {
    return node.Type == NodeType::Flower || node.Type == NodeType::Tunnel;
}

// Nodes a flower's tap sends water to: blocked at start and not a start node.
std::vector<int32_t> WaterSubjects(const StageGraph& graph) {
    std::set<int32_t> fed;
    for (const ConnectionData& channel : graph.Channels())
        for (const auto& [from, to] :
             {std::pair(channel.Id1, channel.Id2), std::pair(channel.Id2, channel.Id1)})
            if (graph.IsType(from, NodeType::Flower) && !graph.IsType(to, NodeType::Start) &&
                graph.Find(to) && graph.IsBlockedAtStart(to))
                fed.insert(to);
    return graph.Select([&](const NodeData& node) { return fed.contains(node.Id); });
}

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Each segment's ends lie strictly on both sides of the other's line.
bool Intersect(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float side1 = Cross(b - a, c - a) * Cross(b - a, d - a);
    const float side2 = Cross(d - c, a - c) * Cross(d - c, b - c);
    return side1 < 0.0f && side2 < 0.0f;
}

// A channel between two nodes that have places, with the span of x it covers.
struct Segment {
    const ConnectionData* channel;
    glm::vec2 from;
    glm::vec2 to;
    float left;
    float right;
};

std::vector<Segment> SegmentsByLeftEnd(const StageGraph& graph) {
    std::vector<Segment> segments;
    for (const ConnectionData& channel : graph.Channels()) {
        const auto from = graph.Point(channel.Id1);
        const auto to = graph.Point(channel.Id2);
        if (from && to)
            segments.push_back({&channel, *from, *to, std::min(from->x, to->x), std::max(from->x, to->x)});
    }
    std::sort(segments.begin(), segments.end(),
              [](const Segment& a, const Segment& b) { return a.left < b.left; });
    return segments;
}

// Channels that share a node meet there rather than cross.
bool ShareANode(const ConnectionData& first, const ConnectionData& second) {
    const int32_t ends[] = {first.Id1, first.Id2, second.Id1, second.Id2};
    for (size_t one = 0; one < std::size(ends); ++one)
        for (size_t other = one + 1; other < std::size(ends); ++other)
            if (ends[one] == ends[other])
                return true;
    return false;
}

// The ends of every channel that crosses another without meeting it at a node. Only channels whose spans of
// x overlap can cross, so each is tried against those that start within its span: a large board costs
// about what its channels do, not their pairs.
std::vector<int32_t> CrossingSubjects(const StageGraph& graph) {
    std::set<int32_t> ends;
    const std::vector<Segment> segments = SegmentsByLeftEnd(graph);
    for (size_t first = 0; first < segments.size(); ++first) {
        const Segment& one = segments[first];
        for (size_t second = first + 1; second < segments.size() && segments[second].left <= one.right;
             ++second) {
            const Segment& other = segments[second];
            if (!ShareANode(*one.channel, *other.channel) &&
                Intersect(one.from, one.to, other.from, other.to))
                ends.insert({one.channel->Id1, one.channel->Id2, other.channel->Id1, other.channel->Id2});
        }
    }
    return graph.Select([&](const NodeData& node) { return ends.contains(node.Id) && IsTappable(node); });
}

bool HasOpenColour(const NodeData& node) {
    if (node.Type == NodeType::Flower)
        return LevelEditor::FlowerNodeData::FromJson(node.Data).Color == FlowerColor::None;
    if (node.Type == NodeType::Tunnel) {
        const auto colors = LevelEditor::TunnelNodeData::FromJson(node.Data).Colors;
        return colors && std::find(colors->begin(), colors->end(), FlowerColor::None) != colors->end();
    }
    return false;
}

std::vector<int32_t> SubjectsOf(Mechanic mechanic, const StageGraph& graph, int32_t stageCount) {
    switch (mechanic) {
    case Mechanic::Water:
        return WaterSubjects(graph);
    case Mechanic::Crate:
        return graph.Select([](const NodeData& node) {
            return node.Type == NodeType::Flower && LevelEditor::FlowerNodeData::FromJson(node.Data).IsClosed;
        });
    case Mechanic::Log:
        return graph.Select([](const NodeData& node) { return node.Type == NodeType::Tunnel; });
    case Mechanic::Junction:
        return graph.Select([](const NodeData& node) { return node.Type == NodeType::Dummy; });
    case Mechanic::Crossing:
        return CrossingSubjects(graph);
    case Mechanic::RandomColours:
        return graph.Select(HasOpenColour);
    case Mechanic::Stages:
        return stageCount > 1 ? graph.Select(IsTappable) : std::vector<int32_t>{};
    }
    return {};
}

} // namespace

std::vector<MechanicSighting> MechanicDetector::Detect(const LevelEditor::CustomLevelProperties& stage,
                                                       int32_t stageCount) {
    const StageGraph graph(stage);
    std::vector<MechanicSighting> sightings;
    for (size_t index = 0; index < MECHANICS.size(); ++index) {
        const auto mechanic = static_cast<Mechanic>(index);
        std::vector<int32_t> subjects = SubjectsOf(mechanic, graph, stageCount);
        if (!subjects.empty())
            sightings.push_back({mechanic, std::move(subjects)});
    }
    return sightings;
}

} // namespace GamePlay::Tutorial
