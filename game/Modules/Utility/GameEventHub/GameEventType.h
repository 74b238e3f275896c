/*
 * Names the level events by which the hub files its registrations, and lists their texts for
 * Engine::EnumNames.
 */
#pragma once

#include "engine/Core/EnumNames.h"

#include <cstdint>

namespace Modules::Utility::GameEventHub {

enum class GameEventType : int32_t {
    LevelStart = 0,
    LevelSuccess = 1,
    LevelFail = 2,
    // Has no analytics name: its handlers run, but nothing is reported.
    MoveCountUpdate = 3,
};

} // namespace Modules::Utility::GameEventHub

template <>
struct Engine::EnumNames<Modules::Utility::GameEventHub::GameEventType> {
    using GameEventType = Modules::Utility::GameEventHub::GameEventType;
    // The size is written out, so a fifth entry does not compile until it is raised.
    static constexpr std::array<EnumName<GameEventType>, 4> names{{
        {"LevelStart", GameEventType::LevelStart},
        {"LevelSuccess", GameEventType::LevelSuccess},
        {"LevelFail", GameEventType::LevelFail},
        {"MoveCountUpdate", GameEventType::MoveCountUpdate},
    }};
};
