#pragma once

#include "engine/Core/EnumNames.h"

#include <cstdint>

namespace Modules::Utility::Haptic {

// The game's kinds of haptic effect. High_Intensity comes before Medium_Intensity; each plays the
// library preset of its name, not of its place.
enum class HapticType : int32_t {
    None = 0,
    Low_Intensity = 1,
    High_Intensity = 2,
    Medium_Intensity = 3,
    Selection = 4,
    Success = 5,
    Warning = 6,
    Failure = 7,
    Rigid = 8,
    Soft = 9,
};

} // namespace Modules::Utility::Haptic

template <>
struct Engine::EnumNames<Modules::Utility::Haptic::HapticType> {
    using HapticType = Modules::Utility::Haptic::HapticType;
    static constexpr std::array<EnumName<HapticType>, 10> names{{
        {"None", HapticType::None},
        {"Low_Intensity", HapticType::Low_Intensity},
        {"High_Intensity", HapticType::High_Intensity},
        {"Medium_Intensity", HapticType::Medium_Intensity},
        {"Selection", HapticType::Selection},
        {"Success", HapticType::Success},
        {"Warning", HapticType::Warning},
        {"Failure", HapticType::Failure},
        {"Rigid", HapticType::Rigid},
        {"Soft", HapticType::Soft},
    }};
};
