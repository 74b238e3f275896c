/*
 * Turns JSON values into the fields of level records and refuses whatever does not fit. Each Read
 * looks its member up and hands the value to the matching To function, which checks kind and range
 * before it converts. A failed check there ends in ThrowBadMember, so the error names the member
 * and shows the value. No state is kept between calls.
 */
#include "Modules/Utility/LevelSystem/LevelJson.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Modules::Utility::LevelSystem {
namespace {

using Json = LevelJson::Json;

// Being noreturn lets ToInt32 and ToFloat end in this call without a return after it.
[[noreturn]] void ThrowBadMember(std::string_view name, std::string_view expected, const Json& value) {
    throw std::runtime_error("Level data member \"" + std::string(name) + "\" is not " +
                             std::string(expected) + ": " + value.dump());
}

} // namespace

void LevelJson::RequireObject(const Json& json, std::string_view what) {
    if (!json.is_object())
        throw std::runtime_error(std::string(what) + " is not a JSON object");
}

void LevelJson::RequireArray(const Json& value, std::string_view name) {
    if (!value.is_array())
        ThrowBadMember(name, "an array", value);
}

int32_t LevelJson::ToInt32(const Json& value, std::string_view name) {
    // Asked first, since is_number_integer also holds for unsigned values. Read as int64_t,
    // 18446744073709551615 would become -1 and pass the range check; here it exceeds 2147483647
    // and falls through to the throw.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return static_cast<int32_t>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (std::in_range<int32_t>(number))
            return static_cast<int32_t>(number);
    }
    // Reached by integers out of range and by every other kind of value, so a real such as 3.0 is
    // refused too.
    ThrowBadMember(name, "a 32-bit integer", value);
}

float LevelJson::ToFloat(const Json& value, std::string_view name) {
    // Halfway between the largest float and the next power of two: anything below rounds to a finite float,
    // as the shortest text of the largest float does.
    constexpr double FLOAT_LIMIT = 0x1.ffffffp127;
    if (value.is_number()) {
        const auto number = value.get<double>();
        // Checked on the double, before the cast: 1e39 is refused, while 3.4028235e38, slightly
        // above the exact largest float, passes and rounds to it.
        if (std::abs(number) < FLOAT_LIMIT)
            return static_cast<float>(number);
    }
    ThrowBadMember(name, "a 32-bit float", value);
}

bool LevelJson::ToBool(const Json& value, std::string_view name) {
    if (!value.is_boolean())
        ThrowBadMember(name, "true or false", value);
    return value.get<bool>();
}

std::string LevelJson::ToString(const Json& value, std::string_view name) {
    if (!value.is_string())
        ThrowBadMember(name, "a text", value);
    return value.get<std::string>();
}

Json LevelJson::ToObjectOrNull(const Json& value, std::string_view name) {
    if (!value.is_object() && !value.is_null())
        ThrowBadMember(name, "an object or null", value);
    return value;
}

void LevelJson::Read(const Json& object, std::string_view name, int32_t& field) {
    // The field is assigned only once the conversion has succeeded, so a throw leaves it as it
    // was. A member that is present but null is refused, unlike an absent one.
    if (const Json* value = Engine::Json::FindMember(object, name))
        field = ToInt32(*value, name);
}

void LevelJson::Read(const Json& object, std::string_view name, float& field) {
    if (const Json* value = Engine::Json::FindMember(object, name))
        field = ToFloat(*value, name);
}

void LevelJson::Read(const Json& object, std::string_view name, bool& field) {
    if (const Json* value = Engine::Json::FindMember(object, name))
        field = ToBool(*value, name);
}

void LevelJson::ReadObjectOrNull(const Json& object, std::string_view name, Json& field) {
    if (const Json* value = Engine::Json::FindMember(object, name))
        field = ToObjectOrNull(*value, name);
}

} // namespace Modules::Utility::LevelSystem
