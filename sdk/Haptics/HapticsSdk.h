#pragma once

#include "sdk/Haptics/IHapticsBackend.h"
#include "sdk/Haptics/PresetOptions.h"
#include "sdk/Haptics/PresetType.h"

#include <memory>

namespace Sdk::Haptics {

// Stand-in for the platform haptics library: preset effects and a support query, played by one
// backend. No haptics until the app picks a device.
class HapticsSdk {
public:
    // Whether this device plays haptic effects.
    static bool IsSupported();
    // Plays the preset's pulses (see HapticPresets); nothing on an unsupported device.
    static void PlayPreset(PresetType preset, const PresetOptions& options = {});

    // Plays through the first SDL haptic device that can rumble; no haptics without one.
    static void UseSdlDevice();
    // Null means no haptics.
    static void SetBackend(std::shared_ptr<IHapticsBackend> backend);
    static void Reset();

private:
    static std::shared_ptr<IHapticsBackend> _backend;
};

} // namespace Sdk::Haptics
