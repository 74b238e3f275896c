#include "Tray.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace Solver {

Tray::Tray(int capacity) : _capacity(capacity) {
    if (capacity < 1)
        throw std::invalid_argument("A tray needs at least one slot");
    _slots.reserve(static_cast<size_t>(capacity));
}

int Tray::Place(int colour) {
    if (IsFull())
        throw std::logic_error("The tray is full");
    const auto last = std::find(_slots.rbegin(), _slots.rend(), colour);
    // A reverse iterator's base is one past the element it names: directly after the last of the colour.
    const auto slot = last == _slots.rend() ? _slots.end() : last.base();
    return static_cast<int>(std::distance(_slots.begin(), _slots.insert(slot, colour)));
}

bool Tray::Match() {
    bool matched = false;
    size_t position = 0;
    while (position < _slots.size()) {
        const auto from = _slots.begin() + static_cast<std::ptrdiff_t>(position);
        const int colour = *from;
        if (std::count(from, _slots.end(), colour) < MATCH_SIZE) {
            ++position;
            continue;
        }
        // The flower at the position is the first of the three; the slot then holds one not yet looked at.
        for (int removed = 0; removed < MATCH_SIZE; ++removed)
            _slots.erase(
                std::find(_slots.begin() + static_cast<std::ptrdiff_t>(position), _slots.end(), colour));
        matched = true;
    }
    return matched;
}

int Tray::Count(int colour) const {
    return static_cast<int>(std::count(_slots.begin(), _slots.end(), colour));
}

} // namespace Solver
