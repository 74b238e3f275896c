#pragma once

#include <cstdint>
#include <string>

namespace Modules::Utils::GeneralUtils {

// Clockwise in steps of 45 degrees; swipes use only the four straight ones.
enum class Direction : int32_t {
    Up = 0,
    UpRight = 1,
    Right = 2,
    DownRight = 3,
    Down = 4,
    DownLeft = 5,
    Left = 6,
    UpLeft = 7,
};

// The member name, or the number for a value that is no member.
std::string ToString(Direction direction);

} // namespace Modules::Utils::GeneralUtils
