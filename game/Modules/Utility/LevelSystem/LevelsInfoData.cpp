/*
 * Builds the levels table from parsed JSON, from the top down: FromJson reads the table's own
 * numbers, ReadLevelInfo each entry, and ReadReward each reward of an entry. Each of them first
 * requires an object, then lets LevelJson fill the fields. The table is built in a local, so a
 * throw at any depth discards all of it.
 */
#include "Modules/Utility/LevelSystem/LevelsInfoData.h"

#include "Modules/Utility/InventorySystem/InventoryItemTypeNames.h"
#include "Modules/Utility/LevelSystem/LevelJson.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Modules::Utility::LevelSystem {
namespace {

using InventorySystem::InventoryItemType;
using InventorySystem::RewardData;
using Json = LevelJson::Json;

// A null or absent list reads as an empty one.
template <typename T, typename ReadItem>
std::vector<T> ReadList(const Json& object, std::string_view name, ReadItem readItem) {
    // Stays empty for an absent member and for a null one, so the single fallback below covers
    // both.
    std::optional<std::vector<T>> items;
    LevelJson::ReadList(object, name, items, readItem);
    return items.value_or(std::vector<T>{});
}

RewardData ReadReward(const Json& json) {
    LevelJson::RequireObject(json, "reward");
    // Zero-initialised, because Read leaves it alone when the reward has no Type.
    InventoryItemType type{};
    int32_t amount = 0;
    LevelJson::Read(json, "Type", type);
    LevelJson::Read(json, "Amount", amount);
    return RewardData(type, amount);
}

LevelInfo ReadLevelInfo(const Json& json) {
    LevelJson::RequireObject(json, "level entry");
    LevelInfo info;
    LevelJson::Read(json, "LevelIndex", info.LevelIndex);
    LevelJson::Read(json, "StageCount", info.StageCount);
    LevelJson::Read(json, "LevelType", info.LevelType);
    info.RewardData = ReadList<RewardData>(json, "RewardData", &ReadReward);
    return info;
}

} // namespace

LevelsInfoData LevelsInfoData::FromJson(const nlohmann::ordered_json& json) {
    LevelJson::RequireObject(json, "table");
    LevelsInfoData data;
    LevelJson::Read(json, "LoopStartLevel", data.LoopStartLevel);
    LevelJson::Read(json, "LevelCount", data.LevelCount);
    data.LevelsInfo = ReadList<LevelInfo>(json, "LevelsInfo", &ReadLevelInfo);
    return data;
}

} // namespace Modules::Utility::LevelSystem
