#pragma once

#include "sdk/Haptics/HapticPulse.h"
#include "sdk/Haptics/PresetType.h"

#include <span>

namespace Sdk::Haptics {

// What each preset feels like, as pulses a phone's motor would play:
//
// | preset        | pulses (start ms, length ms, strength)          | feel                        |
// |---------------|-------------------------------------------------|-----------------------------|
// | Selection     | (0, 8, 0.30)                                    | the faintest tick           |
// | Success       | (0, 25, 0.45) (80, 35, 0.90)                    | two short rising taps       |
// | Warning       | (0, 40, 0.90) (110, 30, 0.55)                   | a strong tap, a weaker echo |
// | Failure       | (0, 35, 0.75) (85, 35, 0.75) (170, 50, 1.00)    | three taps, the last hardest|
// | LightImpact   | (0, 12, 0.35)                                   | a light knock               |
// | MediumImpact  | (0, 18, 0.60)                                   | a firm knock                |
// | HeavyImpact   | (0, 25, 1.00)                                   | a full thud                 |
// | RigidImpact   | (0, 8, 0.85)                                    | short and hard              |
// | SoftImpact    | (0, 35, 0.45)                                   | long and gentle             |
// | None          | none                                            | no effect                   |
class HapticPresets {
public:
    // Pulses in order of start, none overlapping; empty for None and for a value outside the presets.
    static std::span<const HapticPulse> Pulses(PresetType preset);
};

} // namespace Sdk::Haptics
