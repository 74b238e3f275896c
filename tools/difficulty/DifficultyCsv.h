#pragma once

#include "LevelDifficulty.h"

#include <iosfwd>
#include <vector>

namespace Difficulty {

// The report's table as CSV, one row per level in level order: exact counts (plays, wins), the means to two
// decimals, the mechanics by the tutorial's names separated by spaces ("-" for none), and, for the chart,
// the mechanics no earlier row holds.
class DifficultyCsv {
public:
    static constexpr const char* HEADER = "level,stages,type,plays,wins,win_rate,mean_taps,mean_wrong_moves,"
                                          "mean_highest_fill,losable,mechanics,new_mechanics";

    static void Write(std::ostream& out, const std::vector<LevelDifficulty>& levels);
    // Throws std::runtime_error naming the line for a header or row that does not read.
    static std::vector<LevelDifficulty> Read(std::istream& in);
};

} // namespace Difficulty
