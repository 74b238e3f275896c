#include "SeededPicker.h"

#include <limits>
#include <stdexcept>

namespace Solver {

int SeededPicker::operator()(int candidates) {
    if (candidates < 1)
        throw std::invalid_argument("A draw needs at least one candidate");
    const auto span = static_cast<uint64_t>(candidates);
    // Outputs in the incomplete last block of span values are drawn again, so every position is equally
    // likely.
    const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
    uint64_t output = _engine();
    while (output >= limit)
        output = _engine();
    return static_cast<int>(output % span);
}

} // namespace Solver
