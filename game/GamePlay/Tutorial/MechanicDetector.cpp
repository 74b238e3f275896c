#include "GamePlay/Tutorial/MechanicDetector.h"

#include "LevelEditor/FlowerNodeData.h"
#include "LevelEditor/TunnelNodeData.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <functional>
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

// The stage as a graph: its nodes by id and the channels as the file lists them.
class StageGraph {
public:
    explicit StageGraph(const LevelEditor::CustomLevelProperties& stage)
        : _nodes(stage.Nodes.value_or(std::vector<NodeData>{})),
          _channels(stage.Connections.value_or(std::vector<ConnectionData>{})) {
        for (const NodeData& node : _nodes)
            _byId.emplace(node.Id, &node);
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
    bool IsBlockedAtStart(int32_t id) const {
        return std::none_of(_channels.begin(), _channels.end(), [&](const ConnectionData& channel) {
            return (channel.Id1 == id && IsType(channel.Id2, NodeType::Start)) ||
                   (channel.Id2 == id && IsType(channel.Id1, NodeType::Start));
        });
    }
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
    std::vector<NodeData> _nodes;
    std::vector<ConnectionData> _channels;
    std::map<int32_t, const NodeData*> _byId;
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

bool Crosses(const StageGraph& graph, const ConnectionData& first, const ConnectionData& second) {
    const std::set<int32_t> ends{first.Id1, first.Id2, second.Id1, second.Id2};
    if (ends.size() < 4)
        return false;
    const auto a = graph.Point(first.Id1);
    const auto b = graph.Point(first.Id2);
    const auto c = graph.Point(second.Id1);
    const auto d = graph.Point(second.Id2);
    return a && b && c && d && Intersect(*a, *b, *c, *d);
}

// The ends of every channel that crosses another without meeting it at a node.
std::vector<int32_t> CrossingSubjects(const StageGraph& graph) {
    std::set<int32_t> ends;
    const std::vector<ConnectionData>& channels = graph.Channels();
    for (size_t first = 0; first < channels.size(); ++first)
        for (size_t second = first + 1; second < channels.size(); ++second)
            if (Crosses(graph, channels[first], channels[second]))
                ends.insert(
                    {channels[first].Id1, channels[first].Id2, channels[second].Id1, channels[second].Id2});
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
