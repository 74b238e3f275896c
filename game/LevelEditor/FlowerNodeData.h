#pragma once

#include "LevelEditor/FlowerColor.h"

#include <nlohmann/json.hpp>

namespace LevelEditor {

// A flower node's payload.
struct FlowerNodeData {
    FlowerColor Color = FlowerColor::None;
    // The flower sits in a box that breaks when it opens.
    bool IsClosed = false;

    // From a node's Data; null reads as {}, a flower of colour None without a box.
    static FlowerNodeData FromJson(const nlohmann::ordered_json& data);
    nlohmann::ordered_json ToJson() const;

    bool operator==(const FlowerNodeData&) const = default;
};

} // namespace LevelEditor
