/*
 * Defines the flower colours as plain numbers, which also serve as indexes into the draw counts,
 * and pairs each with a text name.
 */
#pragma once

#include "engine/Core/EnumNames.h"

#include <cstdint>

namespace LevelEditor {

// A flower's colour; stored as its number.
enum class FlowerColor : int32_t {
    // Left open: drawn from the stage's draw counts when the stage starts.
    None = 0,
    Color1 = 1,
    Color2 = 2,
    Color3 = 3,
    Color4 = 4,
    Color5 = 5,
    Color6 = 6,
    Color7 = 7,
    Color8 = 8,
    Color9 = 9,
    Color10 = 10,
    Color11 = 11,
    // The last named colour. DrawCounts considers 0 to 14, so a value of 13 or 14 can occur
    // without a name here.
    Color12 = 12,
};

} // namespace LevelEditor

template <>
struct Engine::EnumNames<LevelEditor::FlowerColor> {
    using FlowerColor = LevelEditor::FlowerColor;
    // Holds None and the twelve colours; a new colour needs an entry here and a larger size.
    static constexpr std::array<EnumName<FlowerColor>, 13> names{{
        {"None", FlowerColor::None},
        {"Color1", FlowerColor::Color1},
        {"Color2", FlowerColor::Color2},
        {"Color3", FlowerColor::Color3},
        {"Color4", FlowerColor::Color4},
        {"Color5", FlowerColor::Color5},
        {"Color6", FlowerColor::Color6},
        {"Color7", FlowerColor::Color7},
        {"Color8", FlowerColor::Color8},
        {"Color9", FlowerColor::Color9},
        {"Color10", FlowerColor::Color10},
        {"Color11", FlowerColor::Color11},
        {"Color12", FlowerColor::Color12},
    }};
};
