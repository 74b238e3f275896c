#pragma once

#include <cstdint>

namespace SoundGen {

// White noise from a fixed seed (xorshift32), so every run synthesises the same samples.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed == 0 ? 1u : seed) {}

    // Uniform in [-1, 1).
    double Next();

private:
    uint32_t _state;
};

} // namespace SoundGen
