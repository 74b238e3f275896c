/*
 * Numbers the preset effects and pairs each number with its name for the engine's enum lookup.
 */
#pragma once

#include "engine/Core/EnumNames.h"

#include <cstdint>

namespace Sdk::Haptics {

// The library's preset effects, numbered as the library numbers them.
enum class PresetType : int32_t {
    // These numbers index the pulse table in HapticPresets.cpp, so renumbering here means
    // reordering the entries there.
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    // Its table entry is empty, so the rumble backend stops earlier timed pulses and starts
    // nothing.
    None = 9,
};

} // namespace Sdk::Haptics

template <>
struct Engine::EnumNames<Sdk::Haptics::PresetType> {
    using PresetType = Sdk::Haptics::PresetType;
    static constexpr std::array<EnumName<PresetType>, 10> names{{
        {"Selection", PresetType::Selection},
        {"Success", PresetType::Success},
        {"Warning", PresetType::Warning},
        {"Failure", PresetType::Failure},
        {"LightImpact", PresetType::LightImpact},
        {"MediumImpact", PresetType::MediumImpact},
        {"HeavyImpact", PresetType::HeavyImpact},
        {"RigidImpact", PresetType::RigidImpact},
        {"SoftImpact", PresetType::SoftImpact},
        {"None", PresetType::None},
    }};
};
