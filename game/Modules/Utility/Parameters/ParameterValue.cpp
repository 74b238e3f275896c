/*
 * Renders a parameter value as text by visiting whichever alternative it holds.
 */
#include "Modules/Utility/Parameters/ParameterValue.h"

#include <fmt/format.h>

#include <type_traits>

namespace Modules::Utility::Parameters {

std::string ToText(const ParameterValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            // Resolved at compile time for each alternative, so the final branch is built only for
            // the integer, float and double ones. A new alternative without a case of its own
            // lands there and must be formattable by fmt.
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, std::string>)
                return held;
            else if constexpr (std::is_same_v<T, bool>)
                return held ? "true" : "false";
            else if constexpr (std::is_same_v<T, EnumValue>)
                return held.name;
            else
                return fmt::format("{}", held); // shortest round-trip text
        },
        value);
}

} // namespace Modules::Utility::Parameters
