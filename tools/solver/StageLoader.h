#pragma once

#include "Stage.h"

#include "LevelEditor/CustomLevelProperties.h"
#include "LevelEditor/NodeType.h"
#include "Modules/Utility/LevelSystem/LevelDataBase.h"

#include <filesystem>

namespace Solver {

// Stages from the game's level records, read by the game's own reader; open colours stay open.
class StageLoader {
public:
    using LevelRecord = Modules::Utility::LevelSystem::LevelDataBase<LevelEditor::CustomLevelProperties>;

    // Throws std::invalid_argument for a node of no known kind, or one whose id is still -1 (the editor
    // resolves those before it saves).
    static Stage FromRecord(const LevelRecord& record);
    // A stage file anywhere; throws std::runtime_error when it cannot be read, and the reader's errors.
    static Stage FromFile(const std::filesystem::path& path);
    // Stage stageIndex of a level as the game loads it, looped fallback included.
    static Stage FromLevel(int index, int stageIndex);
    // The solver's kind of a game node; throws std::invalid_argument, naming the id, for no known kind.
    static NodeKind KindOf(LevelEditor::NodeType type, int id);

private:
    static StageNode FromNode(const LevelEditor::NodeData& node);
};

} // namespace Solver
