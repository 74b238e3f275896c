#pragma once

#include <cstdint>

namespace Sdk::Haptics {

// A vibration motor that plays one burst at a time; a new burst replaces the one running.
class IRumbleMotor {
public:
    virtual ~IRumbleMotor() = default;

    virtual void Rumble(float strength, uint32_t durationMs) = 0;
};

} // namespace Sdk::Haptics
