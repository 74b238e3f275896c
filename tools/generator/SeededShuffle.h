#pragma once

#include "tools/solver/SeededPicker.h"

#include <utility>
#include <vector>

namespace Generator {

// Fisher-Yates over the picker, so a seed shuffles alike with every standard library.
template <typename T>
void SeededShuffle(std::vector<T>& items, Solver::SeededPicker& random) {
    for (size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[static_cast<size_t>(random(static_cast<int>(i)))]);
}

} // namespace Generator
