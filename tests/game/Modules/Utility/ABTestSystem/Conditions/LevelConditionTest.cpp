/*
 * Checks how LevelCondition compares its level with the index stored under "MainLevelIndex", which
 * must be written before Process is called.
 */
#include "Modules/Utility/ABTestSystem/Conditions/LevelCondition.h"

#include "engine/Storage/PlayerPrefs.h"
#include "support/GameTest.h"

using namespace Modules::Utility::ABTestSystem::Conditions;

class LevelConditionTest : public GameTest {};

TEST_F(LevelConditionTest, ComparesTheConfiguredLevelWithTheCurrentLevelIndex) {
    using enum ProcessResult;
    // The configured level is the left operand: LessOrEqual with 5 rejects at index 4, as 5 <= 4
    // is false, and succeeds at 6. It therefore selects players at level 5 or beyond.
    const struct {
        int level;
        NumericOperator op;
        int levelIndex;
        ProcessResult result;
    } cases[] = {
        {5, NumericOperator::LessOrEqual, 4, Reject},  {5, NumericOperator::LessOrEqual, 5, Success},
        {5, NumericOperator::LessOrEqual, 6, Success}, {10, NumericOperator::Greater, 9, Success},
        {10, NumericOperator::Greater, 10, Reject},    {10, NumericOperator::Greater, 11, Reject},
    };
    for (const auto& c : cases) {
        Engine::PlayerPrefs::SetInt("MainLevelIndex", c.levelIndex);
        EXPECT_EQ(LevelCondition(c.level, c.op).Process(), c.result)
            << c.level << " " << static_cast<int>(c.op) << " at " << c.levelIndex;
    }
}

// Nothing stored reads the level system's default, level 1.
TEST_F(LevelConditionTest, AFreshInstallIsAtLevelOne) {
    EXPECT_EQ(LevelCondition(1, NumericOperator::Equal).Process(), ProcessResult::Success);
    // 9 is no listed operator, so the evaluation throws instead of choosing a result.
    EXPECT_THROW(LevelCondition(1, static_cast<NumericOperator>(9)).Process(), std::invalid_argument);
}
