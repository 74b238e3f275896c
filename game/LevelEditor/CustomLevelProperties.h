#pragma once

#include "LevelEditor/ConnectionData.h"
#include "LevelEditor/NodeData.h"
#include "Modules/Utility/LevelSystem/CustomLevelPropertiesBase.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace LevelEditor {

// The content of one stage. Each list is empty when constructed or absent from the file, and none when the
// file gives null.
struct CustomLevelProperties : Modules::Utility::LevelSystem::CustomLevelPropertiesBase {
    std::optional<std::vector<NodeData>> Nodes = std::vector<NodeData>{};
    std::optional<std::vector<ConnectionData>> Connections = std::vector<ConnectionData>{};
    // Entry c: how many more nodes may still draw colour c; drawing needs at least 15 entries.
    std::optional<std::vector<int32_t>> RandomFlowerColorData = std::vector<int32_t>{};

    // Nodes, Connections, RandomFlowerColorData, then the base's Move and Time.
    static CustomLevelProperties FromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json ToJson() const;

    bool operator==(const CustomLevelProperties&) const = default;
};

} // namespace LevelEditor
