#pragma once

#include "Stage.h"

#include "LevelEditor/DrawCounts.h"

#include <functional>

namespace Solver {

// The colour draws of a stage start, in the game's order: every open entry of the tunnels' queues (tunnels
// in stage order, each front first), then every open flower in stage order. Each draw keeps the colours
// 0 to 14 whose count is above 0, lets the picker choose one of them by position, and counts it down: the
// game's own rule.
class ColourDraw {
public:
    static constexpr int CANDIDATE_COUNT = LevelEditor::DrawCounts::CANDIDATES;

    using Picker = LevelEditor::DrawCounts::Picker;

    // The stage with every open entry drawn and its counts counted down. Throws std::runtime_error when
    // a draw finds no colour left (counts past the list's end count as 0) and std::out_of_range for a
    // position the picker answers outside the kept colours.
    static Stage Apply(const Stage& stage, const Picker& pick);

    // Visits every distinct draw of the stage once (the stage itself when nothing is open), until the
    // visitor answers false.
    static void ForEach(const Stage& stage, const std::function<bool(const Stage&)>& visit);
};

} // namespace Solver
