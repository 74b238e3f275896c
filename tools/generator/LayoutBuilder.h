#pragma once

#include "GeneratorKnobs.h"
#include "LayoutRules.h"

#include "LevelEditor/NodeType.h"
#include "tools/solver/SeededPicker.h"

#include <vector>

namespace Generator {

// Lays a stage's graph out in rows under one start node, as the authored stages are: the start at the
// top, the nodes it opens in the first row, and every later node hanging from one in the row above.
// Children take the nearest parent and parents keep their children's left-to-right order, so channels
// between rows never cross; the crossings asked for are extra channels added afterwards. Payloads are
// left empty for the colour dealer.
class LayoutBuilder {
public:
    // Nodes a row holds, a column gap apart across the board.
    static constexpr int ROW_CAPACITY = 5;

    LayoutBuilder(const GeneratorKnobs& knobs, Solver::SeededPicker& random);

    // Throws StageRejected when this seed step cannot meet the knobs or a layout rule.
    StageRecord Build();

private:
    struct PlacedNode {
        LevelEditor::NodeType type;
        float x = 0.0f;
        float y = 0.0f;
        int id = 0;
    };
    using Row = std::vector<PlacedNode>;

    std::vector<std::vector<LevelEditor::NodeType>> ChooseRowKinds();
    std::vector<size_t> ChooseRowSizes(size_t below);
    void Place(const std::vector<std::vector<LevelEditor::NodeType>>& kinds);
    void GiveIds();
    StageRecord Join();
    // The parent in `above` of each child in `row`, left to right.
    std::vector<size_t> ChooseParents(const Row& above, const Row& row);
    void AddCrossings(StageRecord& stage);
    int Pick(int low, int high);

    const GeneratorKnobs& _knobs;
    Solver::SeededPicker& _random;
    PlacedNode _start;
    std::vector<Row> _rows;
};

} // namespace Generator
