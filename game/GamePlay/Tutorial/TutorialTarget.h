#pragma once

#include "GamePlay/Tutorial/Mechanic.h"

#include <glm/glm.hpp>

namespace LevelEditor {
class GameController;
class NodeBase;
} // namespace LevelEditor

namespace GamePlay::Tutorial {

// Chooses, on the live board, the node whose tap shows a mechanic.
class TutorialTarget {
public:
    // A node the player can tap now that shows the sighting's mechanic; null while there is none.
    static LevelEditor::NodeBase* Find(const MechanicSighting& sighting,
                                       const LevelEditor::GameController& controller);
    // An open flower still in its node, or an open log with a flower in its mouth.
    static bool IsTappable(const LevelEditor::NodeBase& node);
    // Where a tap on the node lands: a flower's own place, a log's front flower.
    static glm::vec3 TapPoint(const LevelEditor::NodeBase& node);
};

} // namespace GamePlay::Tutorial
