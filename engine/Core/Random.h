#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// The engine's one random stream. Numbers come from the raw engine output through our own mappings,
// not the standard distributions, so a seed gives the same sequence with every standard library.
// Locked, so worker threads (the analytics stand-ins) may draw UUIDs too.
class Random {
public:
    // The seed of a process start and of Reset; the app reseeds from --seed or the clock.
    static constexpr uint64_t DEFAULT_SEED = 0x5741544552424C4DULL;

    // Uniform in the closed range; bounds given the wrong way round are swapped.
    static float Range(float min, float max);
    // Uniform in [min, max); min when the range is empty.
    static int Range(int min, int max);
    // Uniform in the closed range [0, 1].
    static float Value();
    // A random version-4 UUID: 36 lower-case characters, 8-4-4-4-12.
    static std::string NewUuid();

    static void Seed(uint64_t seed);
    static void Reset() { Seed(DEFAULT_SEED); }
};

} // namespace Engine
