#pragma once

#include <cstdint>
#include <mutex>
#include <random>
#include <string>

namespace Engine {

// One random stream. Numbers come from the raw engine output through our own mappings, not the standard
// distributions, so a seed gives the same sequence with every standard library. Locked, so worker
// threads (the analytics stand-ins) may draw too.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed) : _engine(seed) {}

    // Uniform in the closed range; bounds given the wrong way round are swapped.
    float Range(float min, float max);
    // Uniform in [min, max); min when the range is empty.
    int Range(int min, int max);
    // Uniform in the closed range [0, 1].
    float Value();
    // A random version-4 UUID: 36 lower-case characters, 8-4-4-4-12.
    std::string NewUuid();
    void Seed(uint64_t seed);

private:
    uint64_t Next();

    std::mutex _mutex;
    std::mt19937_64 _engine;
};

// The draws of a process-wide stream that Source::Stream() gives.
template <typename Source>
class RandomDraws {
public:
    static float Range(float min, float max) { return Source::Stream().Range(min, max); }
    static int Range(int min, int max) { return Source::Stream().Range(min, max); }
    static float Value() { return Source::Stream().Value(); }
    static std::string NewUuid() { return Source::Stream().NewUuid(); }
    static void Seed(uint64_t seed) { Source::Stream().Seed(seed); }
};

// The game's own draws (colours, material order, animation offsets); the app seeds it from --seed, so a
// seeded run replays the same game.
class Random : public RandomDraws<Random> {
public:
    // The seed of a process start and of Reset; the app reseeds from --seed or the clock.
    static constexpr uint64_t DEFAULT_SEED = 0x5741544552424C4DULL;

    static void Reset() { Seed(DEFAULT_SEED); }

private:
    friend class RandomDraws<Random>;
    static RandomStream& Stream();
};

// Draws that must differ from install to install whatever --seed says: identifiers (user, device,
// attempt) and the A/B assignment. Seeded from the device's entropy at process start; tests seed it.
class InstallRandom : public RandomDraws<InstallRandom> {
public:
    // A fresh seed from the device's entropy, as at process start.
    static void Reset();

private:
    friend class RandomDraws<InstallRandom>;
    static RandomStream& Stream();
};

} // namespace Engine
