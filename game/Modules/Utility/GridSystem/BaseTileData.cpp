/*
 * Reads one tile entry from JSON into a BaseTileData. Members that are absent or null keep the
 * struct's defaults, while a name that is not text or a number that does not fit throws
 * std::runtime_error naming the member.
 */
#include "Modules/Utility/GridSystem/BaseTileData.h"

#include "engine/Storage/Json.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Modules::Utility::GridSystem {
namespace {

using Json = nlohmann::ordered_json;

// The member, or null when it is absent or null, so both keep the field's default.
const Json* FindValue(const Json& object, std::string_view name) {
    const Json* value = Engine::Json::FindMember(object, name);
    return value && !value->is_null() ? value : nullptr;
}

[[noreturn]] void ThrowBadMember(std::string_view name, std::string_view expected) {
    throw std::runtime_error("Tile data member \"" + std::string(name) + "\" is not " +
                             std::string(expected));
}

// Unsigned values are tested apart because the JSON library stores them as uint64_t: read as
// int64_t, 18446744073709551615 would turn into -1 and seem to fit.
bool FitsInt32(const Json& value) {
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    // A number written as 3.0 is stored as floating point, so it is refused even though its value
    // is whole.
    return value.is_number_integer() && std::in_range<int32_t>(value.get<int64_t>());
}

// Leaves field untouched when there is no value, which is how the default survives.
void ReadInt32(const Json& object, std::string_view name, int32_t& field) {
    if (const Json* value = FindValue(object, name)) {
        if (!FitsInt32(*value))
            ThrowBadMember(name, "a 32-bit integer");
        // FitsInt32 has bounded the value, so neither conversion can change it.
        field = static_cast<int32_t>(value->get<int64_t>());
    }
}

} // namespace

BaseTileData BaseTileData::FromJson(const Json& json) {
    if (!json.is_object())
        throw std::runtime_error("Tile data is not a JSON object");
    BaseTileData data;
    if (const Json* name = FindValue(json, "tile_name")) {
        if (!name->is_string())
            ThrowBadMember("tile_name", "a text");
        data.tile_name = name->get<std::string>();
    }
    ReadInt32(json, "x_coord", data.x_coord);
    ReadInt32(json, "y_coord", data.y_coord);
    ReadInt32(json, "current_layer", data.current_layer);
    // FindValue filters out null first, so a null rotation keeps the default and does not reach
    // ReadEnum.
    if (const Json* rotation = FindValue(json, "rotation"))
        data.rotation = Engine::Json::ReadEnum<Utils::GeneralUtils::Direction>(*rotation);
    return data;
}

} // namespace Modules::Utility::GridSystem
