/*
 * Checks that a picker's draws follow from its seed and stay within 0 to candidates - 1.
 */
#include "tools/solver/SeededPicker.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

namespace {

using Solver::SeededPicker;

class SeededPickerTest : public ::testing::Test {
protected:
    // One picker serves the whole run, as a new one for each draw would repeat the first value.
    static std::vector<int> Draws(uint64_t seed, int candidates, int count) {
        SeededPicker pick(seed);
        std::vector<int> draws;
        for (int i = 0; i < count; ++i)
            draws.push_back(pick(candidates));
        return draws;
    }
};

TEST_F(SeededPickerTest, OneSeedGivesOneSequence) {
    EXPECT_EQ(Draws(7, 5, 50), Draws(7, 5, 50));
    EXPECT_NE(Draws(7, 5, 50), Draws(8, 5, 50));
}

TEST_F(SeededPickerTest, ReachesEveryPositionAndNothingElse) {
    // The seed is fixed, so the outcome of these 300 draws does not vary from run to run.
    const std::vector<int> draws = Draws(1, 3, 300);
    EXPECT_EQ(std::set<int>(draws.begin(), draws.end()), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Draws(1, 1, 1), std::vector<int>{0});
    SeededPicker pick(1);
    EXPECT_THROW(pick(0), std::invalid_argument);
}

} // namespace
