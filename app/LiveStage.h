#pragma once

#include "tools/solver/Stage.h"

namespace LevelEditor {
class GameController;
}

namespace App {

// The stage in play as the solver sees it, read from the live controller once its colours are drawn: the
// flowers' colours, the tunnels' queues as they stand, the channels and the tray's capacity.
class LiveStage {
public:
    // Throws std::invalid_argument for a node of no known kind.
    static Solver::Stage Read(const LevelEditor::GameController& controller);
};

} // namespace App
