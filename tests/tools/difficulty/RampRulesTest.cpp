/*
 * Tests the ramp rules by breaking them one at a time. Each case takes a fresh GoodRamp, changes
 * it in place, and passes it to RampRules::Broken, which returns a line per broken rule. As every
 * returned line must hold the case's fragment, a change that upsets a second rule fails the test
 * too. The expected percentages follow from the win rates GoodRamp sets, so changing those means
 * working the cases out again.
 */
#include "tools/difficulty/RampRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Difficulty::LevelDifficulty;
using Difficulty::RampRules;
using GamePlay::Tutorial::Mechanic;

// With 200 plays one win is worth half a point, so the rates used here come out as whole wins:
// 0.94 is 188 and 0.925 is 185.
constexpr int PLAYS = 200;
// Four blocks of ten levels; the block cases change the last one, 31 to 40.
constexpr int LEVELS = 40;

void SetRate(LevelDifficulty& level, double rate) {
    level.measure.plays = PLAYS;
    // Rounds because the product of a decimal rate may land just under a whole number, where a
    // plain cast would drop a win and shift the percentages the cases expect.
    level.measure.wins = static_cast<int>(std::lround(rate * PLAYS));
}

// A ramp that keeps every rule: three sure levels of water alone, then one new mechanic per level won 80 %,
// and from level 10 one level in five won half the time.
std::vector<LevelDifficulty> GoodRamp() {
    std::vector<LevelDifficulty> levels(LEVELS);
    for (int number = 1; number <= LEVELS; ++number) {
        LevelDifficulty& level = levels[static_cast<size_t>(number) - 1];
        level.level = number;
        level.stages = 1;
        level.losable = number >= RampRules::LOSABLE_FROM;
        // Levels 1 to 3 know one mechanic, level 4 two, level 6 four, until the list runs out. A
        // level keeps all earlier ones, so just the last can be new.
        const int known = std::clamp(number - 2, 1, static_cast<int>(GamePlay::Tutorial::MECHANICS.size()));
        for (int kind = 0; kind < known; ++kind)
            level.mechanics.push_back(static_cast<Mechanic>(kind));
        // Level 5 is a multiple of five but comes before 10, so it stays at 80 %. From level 11 on
        // a full block averages (8 x 80 + 2 x 50) / 10 = 74 %.
        SetRate(level, number <= 3 ? 1.0 : number >= 10 && number % 5 == 0 ? 0.5 : 0.8);
    }
    return levels;
}

// Takes the level's number, counted from 1, with no range check. The reference does not outlive a
// resize or erase of the vector.
LevelDifficulty& Level(std::vector<LevelDifficulty>& levels, int number) {
    return levels[static_cast<size_t>(number) - 1];
}

struct RampCase {
    const char* name;
    std::function<void(std::vector<LevelDifficulty>&)> change;
    // Every broken rule's line holds it; none broken when null.
    const char* broken;
};

class RampRulesTest : public ::testing::TestWithParam<RampCase> {};

TEST_P(RampRulesTest, NamesEveryBrokenRule) {
    std::vector<LevelDifficulty> levels = GoodRamp();
    GetParam().change(levels);
    const std::vector<std::string> broken = RampRules::Broken(levels);
    if (!GetParam().broken) {
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty vector.
        EXPECT_TRUE(broken.empty()) << broken.front();
        return;
    }
    // Without this an empty result would skip the loop below and pass.
    ASSERT_FALSE(broken.empty());
    for (const std::string& line : broken)
        EXPECT_NE(line.find(GetParam().broken), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Ramps, RampRulesTest,
    ::testing::ValuesIn(std::vector<RampCase>{
        {"AGoodRamp", [](auto&) {}, nullptr},
        {"AFirstLevelLost", [](auto& levels) { SetRate(Level(levels, 2), 0.94); },
         "level 2 is won 94.0 %, below 95.0 %"},
        {"ALevelThatCannotBeLost", [](auto& levels) { Level(levels, 5).losable = false; },
         "level 5 cannot be lost"},
        // Before level 4 a level may be safe.
        {"ASafeThirdLevel", [](auto& levels) { Level(levels, 3).losable = false; }, nullptr},
        {"ALevelTooHard", [](auto& levels) { SetRate(Level(levels, 33), 0.15); },
         "level 33 is won 15.0 %, below 20.0 %"},
        {"TwoMechanicsNewAtOnce", [](auto& levels) { Level(levels, 4).mechanics.push_back(Mechanic::Log); },
         "first appears in level 4 with other new mechanics (Crate, Log)"},
        {"AMechanicNewInAHardLevel", [](auto& levels) { SetRate(Level(levels, 6), 0.7); },
         "Junction first appears in level 6, won 70.0 %"},
        {"AMechanicNeverMet",
         [](auto& levels) {
             // Levels carry their mechanics forward, so removing it from one level would merely
             // move its first appearance to the next.
             for (LevelDifficulty& level : levels)
                 std::erase(level.mechanics, Mechanic::Stages);
         },
         "no level holds Stages"},
        {"AHarderLevelTooEasy", [](auto& levels) { SetRate(Level(levels, 25), 0.65); },
         "level 25 is won 65.0 %, above 60.0 %"},
        {"NoBreatherAfterAHarderLevel", [](auto& levels) { SetRate(Level(levels, 16), 0.5); },
         "level 16 (50.0 %) is not easier than level 15 (50.0 %)"},
        // The last level may be a harder one with no level after it.
        {"AHarderLastLevel", [](auto& levels) { levels.resize(35); }, nullptr},
        {"ABlockMuchEasier",
         [](auto& levels) {
             // Multiples of five stay at 50 %, or they would break the rule for harder levels as
             // well. The mean is (8 x 95 + 2 x 50) / 10 = 86 %, against 74 % in the block before.
             for (int number = 31; number <= 40; ++number)
                 if (number % 5 != 0)
                     SetRate(Level(levels, number), 0.95);
         },
         "levels 31 to 40 are won 86.0 % on average, 12.0 points over the 74.0 %"},
        // 10 points exactly is allowed.
        {"ABlockTenPointsEasier",
         [](auto& levels) {
             // (8 x 92.5 + 2 x 50) / 10 = 84 %, which is 74 % plus exactly 10 points.
             for (int number = 31; number <= 40; ++number)
                 if (number % 5 != 0)
                     SetRate(Level(levels, number), 0.925);
         },
         nullptr},
        // A block of fewer than ten levels at the end counts by its mean.
        {"AShortLastBlockMuchEasier",
         [](auto& levels) {
             // Levels 31 to 33 hold no multiple of five, so their mean is a plain 90 %, 16 points
             // over the block before.
             levels.resize(33);
             for (int number = 31; number <= 33; ++number)
                 SetRate(Level(levels, number), 0.9);
         },
         "levels 31 to 33 are won 90.0 % on average"},
        {"ALevelMissing", [](auto& levels) { levels.erase(levels.begin() + 6); },
         "row 7 is level 8: the levels must run from 1 with none missing"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The second argument is an index from 0, so 3 asks about level 4, where Crate joins Water.
TEST(RampRulesTest, FirstSeenIsWhatNoEarlierLevelHolds) {
    const std::vector<LevelDifficulty> levels = GoodRamp();
    EXPECT_EQ(RampRules::FirstSeen(levels, 0), std::vector<Mechanic>{Mechanic::Water});
    EXPECT_TRUE(RampRules::FirstSeen(levels, 1).empty());
    EXPECT_EQ(RampRules::FirstSeen(levels, 3), std::vector<Mechanic>{Mechanic::Crate});
    // Level 21 could bring something new only if there were nineteen mechanics or more.
    EXPECT_TRUE(RampRules::FirstSeen(levels, 20).empty());
}

} // namespace
