#pragma once

#include <random>
#include <utility>
#include <vector>

namespace GamePlay {

// Small shared helpers of the game's play.
class Extensions {
public:
    // Made on first use with a seed that differs from run to run: the shuffle changes looks only.
    static std::mt19937& rng() {
        static std::mt19937 engine{std::random_device{}()};
        return engine;
    }

    // The classic shuffle from the back; an element may stay where it is.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        for (size_t n = list.size(); n > 1; --n) {
            const size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(rng());
            std::swap(list[k], list[n - 1]);
        }
    }
};

} // namespace GamePlay
