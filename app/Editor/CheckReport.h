#pragma once

#include "app/Editor/StageProblem.h"
#include "tools/solver/PuzzleSolver.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App::Editor {

// One open entry (a tunnel's queue entry or a flower of no fixed colour) and the colour a draw gave it.
struct DrawnColour {
    int32_t nodeId = 0;
    int32_t colour = 0;

    bool operator==(const DrawnColour&) const = default;
};

// What the solver made of one draw of the stage's open colours.
struct DrawVerdict {
    // In the game's draw order: tunnels' entries first, then flowers, each in stage order.
    std::vector<DrawnColour> colours;
    Solver::Verdict verdict = Solver::Verdict::Undecided;
    // Solved: the length of the winning tap order found.
    size_t taps = 0;
    // Taps the search tried: how hard the draw was to decide.
    uint64_t explored = 0;
};

// The solver's judgement of a stage over its colour draws.
struct SolverReport {
    // Draws judged; every distinct draw unless the cap stopped the count first.
    int drawsTried = 0;
    bool everyDrawTried = false;
    int drawsWon = 0;
    // Every draw was tried and every one can be won.
    bool winnableForEveryDraw = false;
    // The shortest winning tap order among the draws won; none when none was won.
    std::optional<size_t> shortestWinTaps;
    // The first draw that cannot be won (or that the search could not decide), else the draw that took the
    // search longest; none when no draw could be judged.
    std::optional<DrawVerdict> hardestDraw;
    // Why the solver could not take the stage at all (a channel to a missing node, say); empty otherwise.
    std::string error;
};

// The live check of the stage as it stood at one edit.
struct CheckReport {
    // The edit the report belongs to; a later edit has a larger number.
    uint64_t generation = 0;
    // Found at once on every edit.
    std::vector<StageProblem> problems;
    // None while the solver is still working on this generation.
    std::optional<SolverReport> solver;
};

} // namespace App::Editor
