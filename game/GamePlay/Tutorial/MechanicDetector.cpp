#include "GamePlay/Tutorial/MechanicDetector.h"

#include "LevelEditor/FlowerNodeData.h"
#include "LevelEditor/TunnelNodeData.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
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

// A channel between two nodes that have places, with the box its ends span.
struct Segment {
    const ConnectionData* channel;
    glm::vec2 from;
    glm::vec2 to;
    glm::vec2 low;
    glm::vec2 high;
};

std::vector<Segment> SegmentsOf(const StageGraph& graph) {
    std::vector<Segment> segments;
    for (const ConnectionData& channel : graph.Channels()) {
        const auto from = graph.Point(channel.Id1);
        const auto to = graph.Point(channel.Id2);
        if (from && to)
            segments.push_back({&channel, *from, *to, glm::min(*from, *to), glm::max(*from, *to)});
    }
    return segments;
}

bool BoxesOverlap(const Segment& one, const Segment& other) {
    return one.low.x <= other.high.x && other.low.x <= one.high.x && one.low.y <= other.high.y &&
           other.low.y <= one.high.y;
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

// The board cut into square cells about a channel long, each listing the channels whose boxes reach into it.
// Two channels that cross share the cell of their crossing point, so only channels sharing a cell need a
// test: a board of many short channels costs about what its channels do, however they line up.
class SegmentGrid {
public:
    explicit SegmentGrid(const std::vector<Segment>& segments) : _segments(segments) {
        _origin = segments.front().low;
        glm::vec2 far = segments.front().high;
        float lengths = 0.0f;
        for (const Segment& segment : segments) {
            _origin = glm::min(_origin, segment.low);
            far = glm::max(far, segment.high);
            lengths += std::max(segment.high.x - segment.low.x, segment.high.y - segment.low.y);
        }
        const glm::vec2 extent = far - _origin;
        const float count = static_cast<float>(segments.size());
        // Cells a channel long on average, but never more cells than a few per channel, so one long
        // channel among many points cannot make the grid the cost.
        _cellSize =
            std::max({lengths / count, std::sqrt(extent.x * extent.y / (MAX_CELLS_PER_SEGMENT * count)),
                      std::max(extent.x, extent.y) / (MAX_CELLS_PER_SEGMENT * count),
                      std::numeric_limits<float>::min()});
        const auto cap = static_cast<size_t>(MAX_CELLS_PER_SEGMENT * count);
        _columns = CellOf(far.x, _origin.x, cap) + 1;
        _rows = CellOf(far.y, _origin.y, cap) + 1;
        Fill();
    }

    // Every pair of channels whose boxes overlap, each pair once.
    template <typename Visit>
    void ForEachNearPair(Visit&& visit) const {
        for (size_t cell = 0; cell + 1 < _starts.size(); ++cell)
            for (size_t first = _starts[cell]; first < _starts[cell + 1]; ++first)
                for (size_t second = first + 1; second < _starts[cell + 1]; ++second) {
                    const size_t one = _entries[first];
                    const size_t other = _entries[second];
                    // A pair is met in every cell both reach: it is visited in the lowest one only.
                    if (BoxesOverlap(_segments[one], _segments[other]) && FirstSharedCell(one, other) == cell)
                        visit(_segments[one], _segments[other]);
                }
    }

private:
    static constexpr float MAX_CELLS_PER_SEGMENT = 4.0f;

    // Clamped in floats before the cast, so a place at infinity (or the NaN it leads to) still lands in one.
    size_t CellOf(float coordinate, float origin, size_t cells) const {
        const float cell = std::floor((coordinate - origin) / _cellSize);
        return cell >= 0.0f ? static_cast<size_t>(std::min(cell, static_cast<float>(cells - 1))) : 0;
    }
    size_t FirstSharedCell(size_t one, size_t other) const {
        return std::max(_ranges[one].lowRow, _ranges[other].lowRow) * _columns +
               std::max(_ranges[one].lowColumn, _ranges[other].lowColumn);
    }

    template <typename Visit>
    void ForEachCellOf(size_t segment, Visit&& visit) const {
        const CellRange& range = _ranges[segment];
        for (size_t row = range.lowRow; row <= range.highRow; ++row)
            for (size_t column = range.lowColumn; column <= range.highColumn; ++column)
                visit(row * _columns + column);
    }

    // Each cell's channels lie together in _entries, from _starts[cell] to _starts[cell + 1].
    void Fill() {
        for (const Segment& segment : _segments)
            _ranges.push_back(
                {CellOf(segment.low.x, _origin.x, _columns), CellOf(segment.low.y, _origin.y, _rows),
                 CellOf(segment.high.x, _origin.x, _columns), CellOf(segment.high.y, _origin.y, _rows)});
        _starts.assign(_columns * _rows + 1, 0);
        for (size_t index = 0; index < _segments.size(); ++index)
            ForEachCellOf(index, [this](size_t cell) { ++_starts[cell + 1]; });
        for (size_t cell = 1; cell < _starts.size(); ++cell)
            _starts[cell] += _starts[cell - 1];
        _entries.resize(_starts.back());
        std::vector<size_t> next(_starts.begin(), _starts.end() - 1);
        for (size_t index = 0; index < _segments.size(); ++index)
            ForEachCellOf(index, [&](size_t cell) { _entries[next[cell]++] = index; });
    }

    // The cells a segment's box reaches, from its low corner's to its high corner's.
    struct CellRange {
        size_t lowColumn;
        size_t lowRow;
        size_t highColumn;
        size_t highRow;
    };

    const std::vector<Segment>& _segments;
    std::vector<CellRange> _ranges;
    glm::vec2 _origin{0.0f};
    float _cellSize = 1.0f;
    size_t _columns = 1;
    size_t _rows = 1;
    std::vector<size_t> _starts;
    std::vector<size_t> _entries;
};

// The ends of every channel that crosses another without meeting it at a node.
std::vector<int32_t> CrossingSubjects(const StageGraph& graph) {
    std::set<int32_t> ends;
    const std::vector<Segment> segments = SegmentsOf(graph);
    if (segments.size() > 1)
        SegmentGrid(segments).ForEachNearPair([&ends](const Segment& one, const Segment& other) {
            if (!ShareANode(*one.channel, *other.channel) &&
                Intersect(one.from, one.to, other.from, other.to))
                ends.insert({one.channel->Id1, one.channel->Id2, other.channel->Id1, other.channel->Id2});
        });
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
