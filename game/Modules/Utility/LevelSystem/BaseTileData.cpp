/*
 * Turns one JSON tile object into a BaseTileData, starting from the struct's defaults and
 * overwriting only the members that carry a value. FindValue decides what counts as a value, and
 * LevelJson and Engine::Json convert it.
 */
#include "Modules/Utility/LevelSystem/BaseTileData.h"

#include "Modules/Utility/LevelSystem/LevelJson.h"

#include <string_view>

namespace Modules::Utility::LevelSystem {
namespace {

using Json = nlohmann::ordered_json;

// The member, or null when it is absent or null, so both keep the field's default.
const Json* FindValue(const Json& object, std::string_view name) {
    const Json* value = Engine::Json::FindMember(object, name);
    return value && !value->is_null() ? value : nullptr;
}

// The field is left untouched when there is no value, so the caller must have given it its default
// already. The name is also handed to the conversion.
void ReadInt32(const Json& object, std::string_view name, int32_t& field) {
    if (const Json* value = FindValue(object, name))
        field = LevelJson::ToInt32(*value, name);
}

} // namespace

BaseTileData BaseTileData::FromJson(const Json& json) {
    LevelJson::RequireObject(json, "Tile data");
    BaseTileData data;
    if (const Json* name = FindValue(json, "tile_name"))
        data.tile_name = LevelJson::ToString(*name, "tile_name");
    ReadInt32(json, "x_coord", data.x_coord);
    ReadInt32(json, "y_coord", data.y_coord);
    ReadInt32(json, "current_layer", data.current_layer);
    if (const Json* rotation = FindValue(json, "rotation"))
        data.rotation = Engine::Json::ReadEnum<Utils::GeneralUtils::Direction>(*rotation);
    return data;
}

} // namespace Modules::Utility::LevelSystem
