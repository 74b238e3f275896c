#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

template <typename E>
using EnumName = std::pair<std::string_view, E>;

// Specialise with `static constexpr std::array<EnumName<E>, N> names` to give an enumeration's members
// their names; scene, screen and test names, reports and JSON all go through it.
template <typename E>
struct EnumNames;

// The member's name; a value that is no member prints as its number.
template <typename E>
std::string EnumToString(E value) {
    for (const auto& [name, member] : EnumNames<E>::names)
        if (member == value)
            return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The member with exactly this name (case counts); nothing for any other text.
template <typename E>
std::optional<E> EnumFromString(std::string_view text) {
    for (const auto& [name, member] : EnumNames<E>::names)
        if (name == text)
            return member;
    return std::nullopt;
}

} // namespace Engine
