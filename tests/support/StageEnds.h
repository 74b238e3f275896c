#pragma once

#include "support/ChildProcess.h"

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// (event name, level, stage): what a stage's level events are told apart by.
using LevelEvent = std::tuple<std::string, std::string, std::string>;

// The level event every stage an autoplay run reported before the moment ended with.
inline std::multiset<LevelEvent> StageEnds(const std::vector<ChildProcess::Line>& lines,
                                           ChildProcess::Clock::time_point before) {
    std::multiset<LevelEvent> ends;
    for (const auto& line : lines) {
        int level = 0, stage = 0;
        char result[8] = {};
        // "level 3 stage 1: won, 12 moves, 0 wrong moves"
        if (line.arrived < before &&
            std::sscanf(line.text.c_str(), "level %d stage %d: %7[a-z],", &level, &stage, result) == 3)
            ends.insert({std::string_view(result) == "won" ? "level_success" : "level_fail",
                         std::to_string(level), std::to_string(stage)});
    }
    return ends;
}
