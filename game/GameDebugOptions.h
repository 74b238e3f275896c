#pragma once

#include <string>

namespace Game {

// The game's entries on the debug options panel: the level to play and its reload, the swipe threshold
// factor, and the stage being played as the panel's status line.
class GameDebugOptions {
public:
    static constexpr const char* LEVEL_SYSTEM = "Level System";
    static constexpr const char* INPUT = "Input";
    static constexpr const char* LEVEL_INDEX = "Level Index";
    static constexpr const char* LOAD_LEVEL = "Load Level";
    static constexpr const char* MOVE_THRESHOLD_FACTOR = "Move Threshold Factor";

    // Start-up hook.
    static void Register();
    // "Level L · Stage S" of the live game controller; "No stage" without one.
    static std::string CurrentStage();
};

} // namespace Game
