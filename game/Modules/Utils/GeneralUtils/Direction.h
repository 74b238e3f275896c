/*
 * Numbers the eight directions so that arithmetic on the values works as turning: Right is 2 * 45
 * = 90 degrees from Up, and opposite directions differ by 4. Renumbering them would break that,
 * and the name table must list the same values.
 */
#pragma once

#include "engine/Core/EnumNames.h"

#include <cstdint>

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

} // namespace Modules::Utils::GeneralUtils

template <>
struct Engine::EnumNames<Modules::Utils::GeneralUtils::Direction> {
    using Direction = Modules::Utils::GeneralUtils::Direction;
    static constexpr std::array<EnumName<Direction>, 8> names{{
        {"Up", Direction::Up},
        {"UpRight", Direction::UpRight},
        {"Right", Direction::Right},
        {"DownRight", Direction::DownRight},
        {"Down", Direction::Down},
        {"DownLeft", Direction::DownLeft},
        {"Left", Direction::Left},
        {"UpLeft", Direction::UpLeft},
    }};
};
