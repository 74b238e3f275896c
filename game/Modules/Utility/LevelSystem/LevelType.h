/*
 * Fixes a number and a text name for each difficulty class, so a levels table can give either.
 */
#pragma once

#include "engine/Core/EnumNames.h"

#include <cstdint>

namespace Modules::Utility::LevelSystem {

// A level's difficulty class.
enum class LevelType : int32_t {
    // Tables may hold these numbers, so renumbering would change what existing ones mean: 2 reads
    // as Hard.
    Normal = 0,
    Medium = 1,
    Hard = 2,
    SuperHard = 3,
};

} // namespace Modules::Utility::LevelSystem

template <>
struct Engine::EnumNames<Modules::Utility::LevelSystem::LevelType> {
    using LevelType = Modules::Utility::LevelSystem::LevelType;
    static constexpr std::array<EnumName<LevelType>, 4> names{{
        {"Normal", LevelType::Normal},
        {"Medium", LevelType::Medium},
        {"Hard", LevelType::Hard},
        {"SuperHard", LevelType::SuperHard},
    }};
};
