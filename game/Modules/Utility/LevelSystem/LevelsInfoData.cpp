#include "Modules/Utility/LevelSystem/LevelsInfoData.h"

#include "Modules/Utility/InventorySystem/InventoryItemTypeNames.h"
#include "engine/Storage/Json.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Modules::Utility::LevelSystem {
namespace {

using InventorySystem::InventoryItemType;
using InventorySystem::RewardData;
using Json = nlohmann::ordered_json;

[[noreturn]] void ThrowBadMember(std::string_view name, std::string_view expected) {
    throw std::runtime_error("Levels info member \"" + std::string(name) + "\" is not " +
                             std::string(expected));
}

void RequireObject(const Json& json, std::string_view what) {
    if (!json.is_object())
        throw std::runtime_error("Levels info " + std::string(what) + " is not a JSON object");
}

int32_t ReadInt32(const Json& object, std::string_view name) {
    const Json* value = Engine::Json::FindMember(object, name);
    if (!value)
        return 0;
    if (value->is_number_unsigned()) {
        const auto number = value->get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return static_cast<int32_t>(number);
    } else if (value->is_number_integer()) {
        const auto number = value->get<int64_t>();
        if (std::in_range<int32_t>(number))
            return static_cast<int32_t>(number);
    }
    ThrowBadMember(name, "a 32-bit integer");
}

template <typename E>
E ReadEnum(const Json& object, std::string_view name) {
    const Json* value = Engine::Json::FindMember(object, name);
    return value ? Engine::Json::ReadEnum<E>(*value) : E{};
}

template <typename T, typename ReadItem>
std::vector<T> ReadList(const Json& object, std::string_view name, ReadItem readItem) {
    const Json* value = Engine::Json::FindMember(object, name);
    std::vector<T> items;
    if (!value || value->is_null())
        return items;
    if (!value->is_array())
        ThrowBadMember(name, "an array");
    for (const Json& item : *value)
        items.push_back(readItem(item));
    return items;
}

RewardData ReadReward(const Json& json) {
    RequireObject(json, "reward");
    return RewardData(ReadEnum<InventoryItemType>(json, "Type"), ReadInt32(json, "Amount"));
}

LevelInfo ReadLevelInfo(const Json& json) {
    RequireObject(json, "level entry");
    LevelInfo info;
    info.LevelIndex = ReadInt32(json, "LevelIndex");
    info.StageCount = ReadInt32(json, "StageCount");
    info.LevelType = ReadEnum<LevelType>(json, "LevelType");
    info.RewardData = ReadList<RewardData>(json, "RewardData", &ReadReward);
    return info;
}

} // namespace

LevelsInfoData LevelsInfoData::FromJson(const nlohmann::ordered_json& json) {
    RequireObject(json, "table");
    LevelsInfoData data;
    data.LoopStartLevel = ReadInt32(json, "LoopStartLevel");
    data.LevelCount = ReadInt32(json, "LevelCount");
    data.LevelsInfo = ReadList<LevelInfo>(json, "LevelsInfo", &ReadLevelInfo);
    return data;
}

} // namespace Modules::Utility::LevelSystem
