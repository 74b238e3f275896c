#pragma once

#include "engine/Core/EnumNames.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// JSON conventions of saved and authored data: lenient member names, enums by number or name, float text.
namespace Engine::Json {

using nlohmann::json;
using nlohmann::ordered_json;

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The member with exactly this name, else the first whose name matches ignoring ASCII case; null if none.
const ordered_json* FindMember(const ordered_json& object, std::string_view name);
const json* FindMember(const json& object, std::string_view name);

// As FindMember, but a missing member throws std::runtime_error naming it.
const ordered_json& Member(const ordered_json& object, std::string_view name);
const json& Member(const json& object, std::string_view name);

namespace Detail {
[[noreturn]] void ThrowEnumError(std::string_view problem, const std::string& shownValue);
} // namespace Detail

using Engine::EnumName;
using Engine::EnumNames;

// An integer in E's range (listed or not: flags combine) or a listed name, exact before any case.
template <typename E, typename BasicJson>
E ReadEnum(const BasicJson& value, std::span<const EnumName<E>> names) {
    using Underlying = std::underlying_type_t<E>;
    // Only a fixed underlying type makes every in-range integer a valid value of E.
    static_assert(std::is_enum_v<E> && !std::is_convertible_v<E, Underlying>, "ReadEnum reads enum classes");
    if (value.is_string()) {
        const auto& text = value.template get_ref<const std::string&>();
        for (const auto& [name, item] : names)
            if (name == text)
                return item;
        for (const auto& [name, item] : names)
            if (EqualsIgnoreCase(name, text))
                return item;
        Detail::ThrowEnumError("Unknown enum value ", value.dump());
    }
    if (value.is_number_unsigned()) {
        const auto number = value.template get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<Underlying>::max()))
            return static_cast<E>(static_cast<Underlying>(number));
    } else if (value.is_number_integer()) {
        const auto number = value.template get<std::int64_t>();
        if (std::in_range<Underlying>(number))
            return static_cast<E>(static_cast<Underlying>(number));
    }
    Detail::ThrowEnumError("Invalid enum value ", value.dump());
}

template <typename E, typename BasicJson>
E ReadEnum(const BasicJson& value) {
    return ReadEnum<E>(value, std::span<const EnumName<E>>(EnumNames<E>::names));
}

// Compact JSON: no BOM, no white space, member order kept; integers as they are, every other number as the
// shortest text that reads back as the same double, with a fraction or exponent ("1.0", "0.123456789").
std::string Write(const ordered_json& value);
std::string Write(const json& value);

// The shortest text that reads back as this float, always with a fraction or exponent ("1.0", "1e-07");
// not finite gives "null", which is what JSON can hold.
std::string WriteFloat(float value);
// The double that WriteFloat's text stands for: a float field put into a document as this is written by
// Write as WriteFloat writes it ("0.1", not the float's exact "0.10000000149011612").
double FloatNumber(float value);

} // namespace Engine::Json
