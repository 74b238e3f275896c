#pragma once

#include "GamePlay/Tutorial/Mechanic.h"
#include "LevelEditor/CustomLevelProperties.h"

#include <cstdint>
#include <vector>

namespace GamePlay::Tutorial {

// Reads a stage's content for the mechanics it holds, so every stage, authored now or later, teaches what
// is new in it.
class MechanicDetector {
public:
    // The mechanics of the stage, in Mechanic order, each with its nodes in the file's order; stageCount is
    // the number of stages of the stage's level.
    static std::vector<MechanicSighting> Detect(const LevelEditor::CustomLevelProperties& stage,
                                                int32_t stageCount);
};

} // namespace GamePlay::Tutorial
