#pragma once

namespace LevelEditor {

// The game's parameter keys of the level events, after the framework's own.
struct GameParameters {
    // The level number as stored, not looped.
    static constexpr const char* LevelIndex = "level_index";
    // The stage number, from 1.
    static constexpr const char* StageIndex = "stage_index";
    static constexpr const char* NumColors = "num_colors";
    static constexpr const char* FlowerCount = "flower_count";
    static constexpr const char* TunnelFlowers = "tunnel_flowers";
    static constexpr const char* ClosedFlowers = "closed_flowers";
    static constexpr const char* CompleteType = "complete_type";
    static constexpr const char* NumMoves = "num_moves";
    static constexpr const char* WrongMoves = "wrong_moves";
    static constexpr const char* TunnelFlowerMoves = "tunnel_flower_moves";
    static constexpr const char* MatchCount = "match_count";
    static constexpr const char* Move1_15Sequence = "move_1_15_sequence";
    static constexpr const char* Move16_30Sequence = "move_16_30_sequence";
    static constexpr const char* Move31_45Sequence = "move_31_45_sequence";
    static constexpr const char* StageTimes = "stage_times";
    // Why a stage could not be loaded.
    static constexpr const char* Reason = "reason";
};

} // namespace LevelEditor
