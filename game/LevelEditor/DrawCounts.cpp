/*
 * Draws one colour by gathering those with a count left, asking the caller's picker for a position
 * and lowering the chosen count.
 */
#include "LevelEditor/DrawCounts.h"

#include <stdexcept>
#include <string>

namespace LevelEditor {

int32_t DrawCounts::Draw(std::vector<int32_t>& counts, const Picker& pick) {
    std::vector<int32_t> kept;
    for (int32_t colour = 0; colour < CANDIDATES && static_cast<size_t>(colour) < counts.size(); ++colour)
        if (counts[static_cast<size_t>(colour)] > 0)
            kept.push_back(colour);
    if (kept.empty())
        throw std::runtime_error("No colour left to draw: every draw count is 0");
    // The position counts kept colours, not entries: counts {0, 2, 0, 1} keep {1, 3}, so position
    // 1 draws colour 3.
    const int position = pick(static_cast<int>(kept.size()));
    if (position < 0 || static_cast<size_t>(position) >= kept.size())
        throw std::out_of_range("Draw position " + std::to_string(position) + " outside the " +
                                std::to_string(kept.size()) + " colours left");
    const int32_t colour = kept[static_cast<size_t>(position)];
    --counts[static_cast<size_t>(colour)];
    return colour;
}

} // namespace LevelEditor
