#pragma once

#include "tools/difficulty/LevelDifficulty.h"

#include <tuple>

// Every figure of a measured level, for comparing two measures.
inline auto LevelFields(const Difficulty::LevelDifficulty& level) {
    const auto& measure = level.measure;
    return std::tie(level.level, level.stages, level.type, measure.plays, measure.wins, measure.meanTaps,
                    measure.meanWrongMoves, measure.meanHighestFill, level.losable, level.mechanics);
}
