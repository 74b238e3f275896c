#pragma once

namespace LevelEditor {

// The game's parameter keys of the level events, after the framework's own.
struct GameParameters {
    // The level number as stored, not looped.
    static constexpr const char* LevelIndex = "level_index";
    // The stage number, from 1.
    static constexpr const char* StageIndex = "stage_index";
};

} // namespace LevelEditor
