#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace LevelEditor {

// The rule of a colour draw over a stage's draw counts, shared by the game and the puzzle tools: keep the
// colours 0 to 14 whose count is above 0, let the picker choose one of them by position, count it down.
class DrawCounts {
public:
    static constexpr int CANDIDATES = 15;

    // Given how many colours are kept, answers a position among them.
    using Picker = std::function<int(int candidates)>;

    // Entries past the end of a short list count as 0. Throws std::runtime_error "No colour left to draw"
    // when none is kept, std::out_of_range for a position outside the kept colours.
    static int32_t Draw(std::vector<int32_t>& counts, const Picker& pick);
};

} // namespace LevelEditor
