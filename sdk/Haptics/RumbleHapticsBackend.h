#pragma once

#include "engine/Core/Routine.h"
#include "sdk/Haptics/HapticPulse.h"
#include "sdk/Haptics/IHapticsBackend.h"
#include "sdk/Haptics/IRumbleMotor.h"

#include <memory>
#include <span>
#include <utility>

namespace Sdk::Haptics {

// Plays presets on a rumble motor that stands in for the phone's haptic engine. With a timing
// component, a preset's pulses run at their times (to the frame) as a routine of that component; without
// one, the whole preset is a single burst from its first pulse's start to its last pulse's end at its
// strongest pulse's strength. The motor is the device's own haptics, so the vibration fallback, the
// gamepad rumble and the controller id do not apply to it.
class RumbleHapticsBackend final : public IHapticsBackend {
public:
    explicit RumbleHapticsBackend(std::shared_ptr<IRumbleMotor> motor) : _motor(std::move(motor)) {}

    bool IsSupported() const override { return true; }
    // Ends the pulses still due from the preset played before.
    void PlayPreset(PresetType preset, const PresetOptions& options) override;

private:
    // Holds the motor weakly: a routine may outlive the backend.
    static Engine::Routine PlayPulses(std::weak_ptr<IRumbleMotor> motor, std::span<const HapticPulse> pulses);

    std::shared_ptr<IRumbleMotor> _motor;
    Engine::RoutineId _timedPulses;
};

} // namespace Sdk::Haptics
