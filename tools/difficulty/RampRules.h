#pragma once

#include "LevelDifficulty.h"

#include <string>
#include <vector>

namespace Difficulty {

// The difficulty ramp the levels must follow, judged from measured levels in level order (level numbers from
// 1 with none missing): the first levels all but always won, every level from the fourth losable, each
// mechanic first met alone in an easy level, a harder level every five from the tenth with an easier one
// after it, none too hard, and blocks of ten from level 21 never much easier than the block before.
class RampRules {
public:
    static constexpr int ALWAYS_WON_UNTIL = 3;
    static constexpr double ALWAYS_WON = 0.95;
    static constexpr int LOSABLE_FROM = 4;
    static constexpr double EASY = 0.80;
    static constexpr int HARDER_FROM = 10;
    static constexpr int HARDER_EVERY = 5;
    static constexpr double HARDER = 0.60;
    static constexpr double HARDEST = 0.20;
    static constexpr int BLOCKS_FROM = 21;
    static constexpr int BLOCK = 10;
    static constexpr double BLOCK_RISE = 0.10;

    // One line per rule a level (or block) breaks, naming it; empty when the ramp holds.
    static std::vector<std::string> Broken(const std::vector<LevelDifficulty>& levels);
    // The mechanics of levels[index] that no earlier level holds.
    static std::vector<GamePlay::Tutorial::Mechanic> FirstSeen(const std::vector<LevelDifficulty>& levels,
                                                               size_t index);

private:
    static void CheckFirstLevels(const std::vector<LevelDifficulty>& levels,
                                 std::vector<std::string>& broken);
    static void CheckMechanics(const std::vector<LevelDifficulty>& levels, std::vector<std::string>& broken);
    static void CheckHarderLevels(const std::vector<LevelDifficulty>& levels,
                                  std::vector<std::string>& broken);
    static void CheckBlocks(const std::vector<LevelDifficulty>& levels, std::vector<std::string>& broken);
};

} // namespace Difficulty
