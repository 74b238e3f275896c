/*
 * Looks up a preset's pulses, then either starts a routine on the timing component or sends one
 * merged burst to the motor. The last routine's id stays in _timedPulses so the next call can stop
 * it first.
 */
#include "sdk/Haptics/RumbleHapticsBackend.h"

#include "engine/Core/Component.h"
#include "engine/Core/Time.h"
#include "sdk/Haptics/HapticPresets.h"

#include <algorithm>

namespace Sdk::Haptics {
namespace {

// Needs at least one pulse, since the result of max_element is dereferenced; PlayPreset returns
// early on an empty list.
float StrongestOf(std::span<const HapticPulse> pulses) {
    return std::max_element(
               pulses.begin(), pulses.end(),
               [](const HapticPulse& a, const HapticPulse& b) { return a.strength < b.strength; })
        ->strength;
}

} // namespace

void RumbleHapticsBackend::PlayPreset(PresetType preset, const PresetOptions& options) {
    Engine::Routines::Stop(std::exchange(_timedPulses, {}));
    const std::span<const HapticPulse> pulses = HapticPresets::Pulses(preset);
    if (pulses.empty())
        return;
    // Without a timer, Success becomes one burst of strength 0.90 lasting 80 + 35 - 0 = 115 ms.
    if (Engine::Component* timer = options.timingComponent.Get())
        _timedPulses = timer->StartRoutine(PlayPulses(_motor, pulses));
    else
        _motor->Rumble(StrongestOf(pulses), pulses.back().EndMs() - pulses.front().startMs);
}

Engine::Routine RumbleHapticsBackend::PlayPulses(std::weak_ptr<IRumbleMotor> motor,
                                                 std::span<const HapticPulse> pulses) {
    // Waits are measured from the start, so frame-sized delays do not add up over the pulses.
    const double start = Engine::Time::UnscaledTimeExact();
    for (const HapticPulse& pulse : pulses) {
        // For a pulse due at 80 ms, 30 ms after the start leaves a wait of 0.05 s; a late pulse
        // plays at once.
        const double wait = start + pulse.startMs / 1000.0 - Engine::Time::UnscaledTimeExact();
        if (wait > 0.0)
            co_await Engine::WaitForSecondsRealtime{static_cast<float>(wait)};
        const std::shared_ptr<IRumbleMotor> live = motor.lock();
        if (!live)
            co_return;
        live->Rumble(pulse.strength, pulse.durationMs);
    }
}

} // namespace Sdk::Haptics
