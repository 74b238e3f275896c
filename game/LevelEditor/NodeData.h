#pragma once

#include "LevelEditor/NodeType.h"
#include "LevelEditor/SerializedVector3.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace LevelEditor {

// One node of a stage file.
struct NodeData {
    NodeType Type = NodeType::Flower;
    // Unique within the stage; -1 asks the graph for the first free id of the kind.
    int32_t Id = 0;
    // Absent in the file reads as none; building such a node fails.
    std::optional<SerializedVector3> Position;
    // Euler angles in degrees, each in [0, 360) when the editor wrote them.
    std::optional<SerializedVector3> Rotation;
    // The kind's payload (FlowerNodeData, TunnelNodeData, or {}), kept unparsed: an object, or null.
    nlohmann::ordered_json Data;

    static NodeData FromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json ToJson() const;

    bool operator==(const NodeData&) const = default;
};

} // namespace LevelEditor
