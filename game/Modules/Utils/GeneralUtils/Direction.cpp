/*
 * Turns a direction into its name by using the value as an index, so NAMES must keep the enum's
 * order. A value outside 0 to 7, such as 8, comes back as its digits.
 */
#include "Modules/Utils/GeneralUtils/Direction.h"

#include <array>
#include <string_view>

namespace Modules::Utils::GeneralUtils {

std::string ToString(Direction direction) {
    static constexpr std::array<std::string_view, 8> NAMES{"Up",   "UpRight",  "Right", "DownRight",
                                                           "Down", "DownLeft", "Left",  "UpLeft"};
    const auto value = static_cast<int32_t>(direction);
    if (value >= 0 && value < static_cast<int32_t>(NAMES.size()))
        return std::string(NAMES[static_cast<size_t>(value)]);
    return std::to_string(value);
}

} // namespace Modules::Utils::GeneralUtils
