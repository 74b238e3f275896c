#include "tools/difficulty/DifficultyReport.h"

#include "support/GameTest.h"

#include "tests/tools/difficulty/LevelFields.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Difficulty::DifficultyReport;
using Difficulty::LevelDifficulty;

class DifficultyThreadsTest : public GameTest {};

// Levels measured on threads of their own give the figures of one thread, in the order asked for.
TEST_F(DifficultyThreadsTest, ConcurrentMeasuresGiveTheFiguresOfOneThread) {
    const std::vector<int> levels{6, 1, 2, 3, 4, 5};
    const auto alone = DifficultyReport::MeasureLevels(levels, 10, 1, 1);
    const auto together = DifficultyReport::MeasureLevels(levels, 10, 1, 3);
    ASSERT_EQ(alone.size(), levels.size());
    ASSERT_EQ(together.size(), levels.size());
    for (size_t index = 0; index < levels.size(); ++index) {
        EXPECT_EQ(alone[index].level, levels[index]);
        EXPECT_EQ(LevelFields(together[index]), LevelFields(alone[index]));
    }
}

} // namespace
