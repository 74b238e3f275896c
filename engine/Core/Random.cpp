#include "engine/Core/Random.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Engine {
namespace {

// 24 bits fill a float's mantissa; dividing by 2^24 - 1 puts both ends of [0, 1] in reach.
constexpr int VALUE_BITS = 24;
constexpr double VALUE_STEPS = static_cast<double>((1u << VALUE_BITS) - 1u);

// Two 32-bit draws of the device's entropy fill the 64-bit seed.
uint64_t DeviceSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

} // namespace

uint64_t RandomStream::Next() {
    std::lock_guard lock(_mutex);
    return _engine();
}

float RandomStream::Value() {
    return static_cast<float>(static_cast<double>(Next() >> (64 - VALUE_BITS)) / VALUE_STEPS);
}

float RandomStream::Range(float min, float max) {
    if (min > max)
        std::swap(min, max);
    // Double keeps max - min finite for any pair of floats; the clamp absorbs the last rounding.
    const double value = min + (static_cast<double>(max) - min) * Value();
    return std::clamp(static_cast<float>(value), min, max);
}

int RandomStream::Range(int min, int max) {
    if (max <= min)
        return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Draws in the incomplete last block of span values are redrawn, so every value is equally likely.
    const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
    uint64_t draw = Next();
    while (draw >= limit)
        draw = Next();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

std::string RandomStream::NewUuid() {
    uint64_t high = Next();
    uint64_t low = Next();
    high = (high & ~0xF000ULL) | 0x4000ULL;                      // version 4
    low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL; // variant 10xx

    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    auto append = [&](uint64_t bits, int fromNibble, int count) {
        for (int i = fromNibble; i < fromNibble + count; ++i)
            text.push_back(DIGITS[(bits >> (60 - 4 * i)) & 0xF]);
    };
    append(high, 0, 8);
    text.push_back('-');
    append(high, 8, 4);
    text.push_back('-');
    append(high, 12, 4);
    text.push_back('-');
    append(low, 0, 4);
    text.push_back('-');
    append(low, 4, 12);
    return text;
}

void RandomStream::Seed(uint64_t seed) {
    std::lock_guard lock(_mutex);
    _engine.seed(seed);
}

RandomStream& Random::Stream() {
    static RandomStream stream{DEFAULT_SEED};
    return stream;
}

RandomStream& InstallRandom::Stream() {
    static RandomStream stream{DeviceSeed()};
    return stream;
}

void InstallRandom::Reset() {
    Seed(DeviceSeed());
}

} // namespace Engine
