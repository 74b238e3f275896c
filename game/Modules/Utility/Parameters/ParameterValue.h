#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Modules::Utility::Parameters {

// A value of an enumeration, kept with its member name so every reader can print it either way.
struct EnumValue {
    std::string typeName;
    std::string name;
    int32_t value = 0;
    bool operator==(const EnumValue&) const = default;
};

// Every kind of value an event parameter or a load parameter can carry; monostate is "no value".
using ParameterValue =
    std::variant<std::monostate, std::string, int32_t, int64_t, float, double, bool, EnumValue>;

// The value as text: decimal digits, the shortest text that reads back as the same float, "true" or
// "false", an enumeration's member name; empty for no value.
std::string ToText(const ParameterValue& value);

} // namespace Modules::Utility::Parameters
