#pragma once

#include "LevelDifficulty.h"

#include "tools/solver/Stage.h"

#include <cstdint>
#include <vector>

namespace Difficulty {

// What measuring a level needs, read through the game's own table and reader.
struct LevelContent {
    int level = 0;
    Modules::Utility::LevelSystem::LevelType type = Modules::Utility::LevelSystem::LevelType::Normal;
    std::vector<Solver::Stage> stages;
    std::vector<GamePlay::Tutorial::Mechanic> mechanics;
};

// The difficulty report: every level played by the fair bot as one attempt per seed, searched for a losing
// order of taps, and read for its mechanics.
class DifficultyReport {
public:
    static constexpr int PLAYS = 200;
    static constexpr uint64_t FIRST_SEED = 1;

    // On the calling thread only: the game's table and resources are read and cached as they go.
    static LevelContent Load(int level);
    // Reads nothing shared, so levels measure on threads of their own.
    static LevelDifficulty Measure(const LevelContent& content, int plays, uint64_t firstSeed);
    // The levels in the order given, loaded on the calling thread and measured on `threads` threads; the
    // figures do not depend on the number of threads.
    static std::vector<LevelDifficulty> MeasureLevels(const std::vector<int>& levels, int plays,
                                                      uint64_t firstSeed, unsigned threads);
    // Every level of the levels table, in order.
    static std::vector<int> TableLevels();
    // Whether some order of taps loses a stage, over the draws the generator checks. Throws
    // std::runtime_error when the search cannot decide within its budget.
    static bool CanBeLost(const std::vector<Solver::Stage>& stages);
};

} // namespace Difficulty
