/*
 * Numbers the playable sounds and pairs each with its name, so that an audio asset can state its
 * type either way.
 */
#pragma once

#include "engine/Core/EnumNames.h"

#include <cstdint>

namespace Modules::Audio::AudioManager {

// The game's sound vocabulary; gameplay code plays sounds by these, never by clip.
enum class AudioType : int32_t {
    // Assets may store the number, so renumbering an entry would switch the sound they stand for.
    None = 0,
    Button = 1,
    LevelSuccess = 2,
    LevelFail = 3,
    FlowerTap = 4,
    Match = 5,
    BoxBreak = 6,
    Wrong = 7,
};

} // namespace Modules::Audio::AudioManager

template <>
struct Engine::EnumNames<Modules::Audio::AudioManager::AudioType> {
    using AudioType = Modules::Audio::AudioManager::AudioType;
    // Grows with the enumeration: a size too large would leave rows with an empty name.
    static constexpr std::array<EnumName<AudioType>, 8> names{{
        {"None", AudioType::None},
        {"Button", AudioType::Button},
        {"LevelSuccess", AudioType::LevelSuccess},
        {"LevelFail", AudioType::LevelFail},
        {"FlowerTap", AudioType::FlowerTap},
        {"Match", AudioType::Match},
        {"BoxBreak", AudioType::BoxBreak},
        {"Wrong", AudioType::Wrong},
    }};
};
