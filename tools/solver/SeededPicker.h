#pragma once

#include <cstdint>
#include <random>

namespace Solver {

// A draw picker of its own, apart from the engine's random stream: one seed always gives the same draws.
class SeededPicker {
public:
    explicit SeededPicker(uint64_t seed) : _engine(seed) {}

    // Uniform in [0, candidates); throws std::invalid_argument below 1.
    int operator()(int candidates);

private:
    // Fully specified by the standard, so a seed draws alike with every library.
    std::mt19937_64 _engine;
};

} // namespace Solver
