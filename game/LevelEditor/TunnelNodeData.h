#pragma once

#include "LevelEditor/FlowerColor.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace LevelEditor {

// A tunnel node's payload.
struct TunnelNodeData {
    // The queue, front first; None entries are drawn at stage start. Absent or null reads as none, which the
    // tunnel takes as an empty queue.
    std::optional<std::vector<FlowerColor>> Colors;

    // From a node's Data; null reads as {}.
    static TunnelNodeData FromJson(const nlohmann::ordered_json& data);
    nlohmann::ordered_json ToJson() const;

    bool operator==(const TunnelNodeData&) const = default;
};

} // namespace LevelEditor
