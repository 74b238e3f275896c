#pragma once

#include <span>
#include <vector>

namespace Solver {

// The row of slots, always packed to the left, as it stands once every flight has landed.
class Tray {
public:
    static constexpr int MATCH_SIZE = 3;

    // Throws std::invalid_argument for a capacity below 1.
    explicit Tray(int capacity);

    // Directly after the last flower of its colour, else in the first empty slot; returns the slot.
    // Throws std::logic_error when the tray is full.
    int Place(int colour);
    // Every colour with three flowers loses its first three, in slot order; returns whether any did.
    bool Match();

    bool IsFull() const { return static_cast<int>(_slots.size()) == _capacity; }
    int Capacity() const { return _capacity; }
    int Count(int colour) const;
    // Colours of the occupied slots, left to right.
    std::span<const int> Slots() const { return _slots; }

private:
    int _capacity;
    std::vector<int> _slots;
};

} // namespace Solver
