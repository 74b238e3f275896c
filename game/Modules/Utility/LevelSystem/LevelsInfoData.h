#pragma once

#include "Modules/Utility/InventorySystem/RewardData.h"
#include "Modules/Utility/LevelSystem/LevelType.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace Modules::Utility::LevelSystem {

// One authored level of the levels-info table.
struct LevelInfo {
    int32_t LevelIndex = 0;
    int32_t StageCount = 0;
    // Qualified: the member takes the type's name.
    LevelSystem::LevelType LevelType = LevelSystem::LevelType::Normal;
    std::vector<InventorySystem::RewardData> RewardData;
};

// The table of authored levels; the entry at position k describes level k + 1.
struct LevelsInfoData {
    // First level of the loop that follows the last authored level.
    int32_t LoopStartLevel = 0;
    // Number of the last authored level.
    int32_t LevelCount = 0;
    std::vector<LevelInfo> LevelsInfo;

    // Members matched exactly, else ignoring case; unknown ones skipped, absent ones (and null lists) left
    // at their defaults; enums by number or name. A value of the wrong kind throws std::runtime_error.
    static LevelsInfoData FromJson(const nlohmann::ordered_json& json);
};

} // namespace Modules::Utility::LevelSystem
