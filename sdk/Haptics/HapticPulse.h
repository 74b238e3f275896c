#pragma once

#include <cstdint>

namespace Sdk::Haptics {

// One burst of vibration within an effect, timed from the effect's start.
struct HapticPulse {
    uint32_t startMs;
    uint32_t durationMs;
    float strength; // 0 to 1

    uint32_t EndMs() const { return startMs + durationMs; }
    bool operator==(const HapticPulse&) const = default;
};

} // namespace Sdk::Haptics
