#pragma once

#include "Modules/Utility/LevelSystem/CustomLevelPropertiesBase.h"
#include "Modules/Utility/LevelSystem/LevelJson.h"
#include "Modules/Utility/LevelSystem/LevelType.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Modules::Utility::LevelSystem {

// A level's game-specific content: a CustomLevelPropertiesBase that reads and writes its own object.
template <typename T>
concept LevelProperties = std::derived_from<T, CustomLevelPropertiesBase> &&
    requires(const T properties, const nlohmann::ordered_json& json) {
    { T::FromJson(json) } -> std::same_as<T>;
    { properties.ToJson() } -> std::same_as<nlohmann::ordered_json>;
};

// One level or stage as its level text holds it; the members are written in declaration order.
template <LevelProperties T>
struct LevelDataBase {
    int32_t Index = 0;
    LevelType Type = LevelType::Normal;
    // Grid size of tile-grid levels.
    int32_t width = 0;
    int32_t height = 0;
    // Raw BaseTileData objects of a tile-grid level, or null.
    std::optional<std::vector<nlohmann::ordered_json>> tiles;
    T custom_level_properties;

    // The reading rules of LevelJson; a custom_level_properties that is present must be an object.
    static LevelDataBase FromJson(const nlohmann::ordered_json& json) {
        LevelJson::RequireObject(json, "Level data");
        LevelDataBase data;
        LevelJson::Read(json, "Index", data.Index);
        LevelJson::Read(json, "Type", data.Type);
        LevelJson::Read(json, "width", data.width);
        LevelJson::Read(json, "height", data.height);
        LevelJson::ReadList(json, "tiles", data.tiles, &ReadTile);
        if (const nlohmann::ordered_json* properties =
                Engine::Json::FindMember(json, "custom_level_properties"))
            data.custom_level_properties = T::FromJson(*properties);
        return data;
    }

    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        json["Index"] = Index;
        json["Type"] = LevelJson::WriteEnum(Type);
        json["width"] = width;
        json["height"] = height;
        json["tiles"] = LevelJson::WriteList(tiles, std::identity{});
        json["custom_level_properties"] = custom_level_properties.ToJson();
        return json;
    }

    bool operator==(const LevelDataBase&) const = default;

private:
    static nlohmann::ordered_json ReadTile(const nlohmann::ordered_json& tile) {
        LevelJson::RequireObject(tile, "A tiles entry");
        return tile;
    }
};

} // namespace Modules::Utility::LevelSystem
