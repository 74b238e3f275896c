#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Sdk::Haptics {

// How one preset is played. The defaults are the library's: every fallback on, no timing component.
struct PresetOptions {
    // On a device without rich haptics, play a plain vibration instead of nothing.
    bool fallbackToVibration = true;
    // Also rumble the game controller picked by controllerId.
    bool gamepadRumble = true;
    // Runs a pattern's pulses at their times; without one a timed pattern plays as a single burst.
    Engine::Ref<Engine::Component> timingComponent;
    // -1: the default controller.
    int controllerId = -1;

    bool operator==(const PresetOptions&) const = default;
};

} // namespace Sdk::Haptics
