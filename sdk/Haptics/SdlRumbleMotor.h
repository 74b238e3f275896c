#pragma once

#include "sdk/Haptics/IRumbleMotor.h"

#include <SDL_haptic.h>

#include <memory>

namespace Sdk::Haptics {

// The first SDL haptic device, played through SDL's simple rumble.
class SdlRumbleMotor final : public IRumbleMotor {
public:
    // Null when SDL cannot be loaded, finds no haptic device, or the first one cannot rumble.
    static std::shared_ptr<SdlRumbleMotor> Open();

    explicit SdlRumbleMotor(SDL_Haptic* device) : _device(device) {}
    ~SdlRumbleMotor() override;
    SdlRumbleMotor(const SdlRumbleMotor&) = delete;
    SdlRumbleMotor& operator=(const SdlRumbleMotor&) = delete;

    void Rumble(float strength, uint32_t durationMs) override;

private:
    SDL_Haptic* _device;
};

} // namespace Sdk::Haptics
