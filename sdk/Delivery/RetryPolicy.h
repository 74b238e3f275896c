#pragma once

#include <chrono>
#include <cstdint>
#include <random>

namespace Sdk {

// Exponential back-off with jitter: the n-th retry in a row waits a random time between half and all of
// first * 2^(n-1), capped at longest, so clients that failed together do not come back together.
class RetryPolicy {
public:
    using Duration = std::chrono::milliseconds;

    RetryPolicy(Duration first, Duration longest, uint32_t seed = std::random_device{}());

    Duration NextDelay();
    void Succeeded() { _failures = 0; }
    uint32_t Failures() const { return _failures; }

private:
    Duration _first;
    Duration _longest;
    uint32_t _failures = 0;
    std::minstd_rand _random;
};

} // namespace Sdk
