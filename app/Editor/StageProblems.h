#pragma once

#include "LevelEditor/GameController.h"
#include "app/Editor/StageProblem.h"

#include <vector>

namespace App::Editor {

// What is wrong with a stage that can be seen without playing it: nodes no water reaches, colours that
// cannot all match, empty tunnels, nodes on top of one another, draws with no colour left.
class StageProblems {
public:
    using LevelRecord = LevelEditor::GameController::LevelRecord;

    // Nodes nearer than this (world units, on the board's plane) hide one another.
    static constexpr float OVERLAP_DISTANCE = 0.8f;

    // In the order of the kinds above, each kind in stage order.
    static std::vector<StageProblem> Find(const LevelRecord& record);

private:
    static void FindUnreached(const LevelRecord& record, std::vector<StageProblem>& problems);
    static void FindColoursNotTriple(const LevelRecord& record, std::vector<StageProblem>& problems);
    static void FindEmptyTunnels(const LevelRecord& record, std::vector<StageProblem>& problems);
    static void FindOverlapping(const LevelRecord& record, std::vector<StageProblem>& problems);
    static void FindDrawsWithoutCandidate(const LevelRecord& record, std::vector<StageProblem>& problems);
};

} // namespace App::Editor
