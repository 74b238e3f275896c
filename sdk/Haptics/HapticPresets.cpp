/*
 * Maps a preset number to a read-only view of its pulse list. The lists are constants that last as
 * long as the program, so a routine may keep the returned span across frames without copying it.
 */
#include "sdk/Haptics/HapticPresets.h"

#include <array>

namespace Sdk::Haptics {
namespace {

constexpr std::array<HapticPulse, 1> SELECTION{{{0, 8, 0.30f}}};
constexpr std::array<HapticPulse, 2> SUCCESS{{{0, 25, 0.45f}, {80, 35, 0.90f}}};
constexpr std::array<HapticPulse, 2> WARNING{{{0, 40, 0.90f}, {110, 30, 0.55f}}};
constexpr std::array<HapticPulse, 3> FAILURE{{{0, 35, 0.75f}, {85, 35, 0.75f}, {170, 50, 1.00f}}};
constexpr std::array<HapticPulse, 1> LIGHT_IMPACT{{{0, 12, 0.35f}}};
constexpr std::array<HapticPulse, 1> MEDIUM_IMPACT{{{0, 18, 0.60f}}};
constexpr std::array<HapticPulse, 1> HEAVY_IMPACT{{{0, 25, 1.00f}}};
constexpr std::array<HapticPulse, 1> RIGID_IMPACT{{{0, 8, 0.85f}}};
constexpr std::array<HapticPulse, 1> SOFT_IMPACT{{{0, 35, 0.45f}}};

// Indexed by the preset's number.
constexpr std::array<std::span<const HapticPulse>, 10> PULSES_OF_PRESET{
    SELECTION,     SUCCESS,      WARNING,      FAILURE,     LIGHT_IMPACT,
    MEDIUM_IMPACT, HEAVY_IMPACT, RIGID_IMPACT, SOFT_IMPACT, {},
};

} // namespace

std::span<const HapticPulse> HapticPresets::Pulses(PresetType preset) {
    const auto index = static_cast<int32_t>(preset);
    // The enum's underlying int32_t can hold numbers outside the table, so both ends are checked.
    // For example, 3 gives the three FAILURE pulses, while -1 and 10 give an empty span.
    if (index < 0 || index >= static_cast<int32_t>(PULSES_OF_PRESET.size()))
        return {};
    return PULSES_OF_PRESET[static_cast<size_t>(index)];
}

} // namespace Sdk::Haptics
