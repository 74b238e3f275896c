/*
 * Numbers the level sequences and ties each number to a text name in the engine's enum name table.
 */
#pragma once

#include "engine/Core/EnumNames.h"

#include <cstdint>

namespace Modules::Utility::LevelSystem {

// Which level sequence a level is played from.
enum class LevelLoadType : int32_t {
    Main = 0,
    Challenge = 1,
};

} // namespace Modules::Utility::LevelSystem

template <>
struct Engine::EnumNames<Modules::Utility::LevelSystem::LevelLoadType> {
    using LevelLoadType = Modules::Utility::LevelSystem::LevelLoadType;
    // The 2 must match the number of rows: a larger count would leave a blank entry.
    static constexpr std::array<EnumName<LevelLoadType>, 2> names{{
        {"Main", LevelLoadType::Main},
        {"Challenge", LevelLoadType::Challenge},
    }};
};
