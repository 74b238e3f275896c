#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace App::Editor {

enum class ProblemKind : uint8_t {
    // No water ever reaches the node: no channel path joins it to a start node.
    Unreached,
    // A colour whose count the draws cannot change is not a multiple of three, so some flowers of it can
    // never match.
    ColourNotTriple,
    // A tunnel with nothing in its queue.
    EmptyTunnel,
    // Two nodes stand so close that one hides the other.
    Overlapping,
    // An open colour whose draw finds no count left: the stage cannot start.
    NoCandidate,
};

// One thing wrong with a stage, for the designer to read and to find on the board.
struct StageProblem {
    ProblemKind kind = ProblemKind::Unreached;
    // The nodes concerned, for the view to point at.
    std::vector<int32_t> nodeIds;
    // ColourNotTriple: the colour; 0 otherwise.
    int32_t colour = 0;
    // One line in the designer's words.
    std::string text;

    bool operator==(const StageProblem&) const = default;
};

} // namespace App::Editor
