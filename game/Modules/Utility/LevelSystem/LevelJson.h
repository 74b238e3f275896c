#pragma once

#include "engine/Storage/Json.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Modules::Utility::LevelSystem {

// The reading and writing rules of level texts. Members are matched exactly, else ignoring case; an absent
// member leaves its field as constructed; a value that does not fit its field throws std::runtime_error
// naming the member.
class LevelJson {
public:
    using Json = nlohmann::ordered_json;

    // Throws std::runtime_error "<what> is not a JSON object" unless json is an object.
    static void RequireObject(const Json& json, std::string_view what);

    // One value into a field type; name goes into the error.
    static int32_t ToInt32(const Json& value, std::string_view name);
    // Integers and reals within float range.
    static float ToFloat(const Json& value, std::string_view name);
    static bool ToBool(const Json& value, std::string_view name);
    static std::string ToString(const Json& value, std::string_view name);
    // Raw payloads: an object, or null.
    static Json ToObjectOrNull(const Json& value, std::string_view name);

    static void Read(const Json& object, std::string_view name, int32_t& field);
    static void Read(const Json& object, std::string_view name, float& field);
    static void Read(const Json& object, std::string_view name, bool& field);
    // By number or by name.
    template <typename E>
    requires std::is_enum_v<E>
    static void Read(const Json& object, std::string_view name, E& field) {
        if (const Json* value = Engine::Json::FindMember(object, name))
            field = Engine::Json::ReadEnum<E>(*value);
    }
    static void ReadObjectOrNull(const Json& object, std::string_view name, Json& field);

    // A null member gives a null list; every element goes through readItem (any invocable).
    template <typename T, typename ReadItem>
    static void ReadList(const Json& object, std::string_view name, std::optional<std::vector<T>>& field,
                         ReadItem readItem) {
        const Json* value = Engine::Json::FindMember(object, name);
        if (!value)
            return;
        if (value->is_null()) {
            field.reset();
            return;
        }
        RequireArray(*value, name);
        std::vector<T> items;
        items.reserve(value->size());
        for (const Json& item : *value)
            items.push_back(std::invoke(readItem, item));
        field = std::move(items);
    }

    // An array of writeItem's results, or null for a null list.
    template <typename T, typename WriteItem>
    static Json WriteList(const std::optional<std::vector<T>>& list, WriteItem writeItem) {
        if (!list)
            return nullptr;
        Json items = Json::array();
        for (const T& item : *list)
            items.push_back(std::invoke(writeItem, item));
        return items;
    }

    template <typename E>
    requires std::is_enum_v<E>
    static Json WriteEnum(E value) { return static_cast<std::underlying_type_t<E>>(value); }
    // A float field, which is written as the float's shortest text; raw payloads keep their doubles.
    static Json WriteFloat(float value) { return Engine::Json::FloatNumber(value); }

private:
    static void RequireArray(const Json& value, std::string_view name);
};

} // namespace Modules::Utility::LevelSystem
