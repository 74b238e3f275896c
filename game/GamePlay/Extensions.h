#pragma once

#include "engine/Core/Random.h"

#include <utility>
#include <vector>

namespace GamePlay {

// Small shared helpers of the game's play.
class Extensions {
public:
    // The classic shuffle from the back; an element may stay where it is. Draws from the game's stream,
    // so a seeded run shows the same colours.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        for (size_t n = list.size(); n > 1; --n) {
            const auto k = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(n)));
            std::swap(list[k], list[n - 1]);
        }
    }
};

} // namespace GamePlay
