#include "sdk/Delivery/RetryPolicy.h"

#include <algorithm>

namespace Sdk {

RetryPolicy::RetryPolicy(Duration first, Duration longest, uint32_t seed)
    : _first(first), _longest(longest), _random(seed) {}

RetryPolicy::Duration RetryPolicy::NextDelay() {
    // Doubling stops once past the cap, so the shift never overflows however long the service is away.
    Duration ceiling = _first;
    for (uint32_t i = 0; i < _failures && ceiling < _longest; ++i)
        ceiling *= 2;
    ceiling = std::min(ceiling, _longest);
    ++_failures;
    std::uniform_int_distribution<int64_t> spread(ceiling.count() / 2, ceiling.count());
    return Duration(spread(_random));
}

} // namespace Sdk
