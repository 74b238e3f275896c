#include "e2e/BotGameTest.h"

#include "GamePlay/SuccessScreen.h"
#include "LevelEditor/GameController.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "Modules/Utility/LevelSystem/PersistedTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Modules::Utility::LevelSystem::LevelHelper;

// Every level of the shipped levels-info table.
std::vector<int32_t> AuthoredLevels() {
    std::vector<int32_t> levels;
    for (const auto& info : LevelHelper::GetLevelsInfo().LevelsInfo)
        levels.push_back(info.LevelIndex);
    LevelHelper::Reset();
    return levels;
}

class AuthoredLevelTest : public BotGameTest, public ::testing::WithParamInterface<int32_t> {};

// The solver's taps, pressed at the nodes' screen points, win every stage of the level in turn; each stage
// start and win is reported with its keys, and the won level stores the next one and shows the success
// screen.
TEST_P(AuthoredLevelTest, EveryStageIsWonByTheSolversTaps) {
    const int32_t level = GetParam();
    // A table whose loop starts too late would make an authored level play as another one.
    ASSERT_EQ(LevelHelper::GetRealLevelIndex(level), level);
    const auto stages = static_cast<size_t>(LevelHelper::GetLevelInfo(level).StageCount);
    Start(level);
    App::AutoplayBot bot;

    const std::vector<StageReport> reports =
        PlayUntil(bot, [](const StageReport& report) { return report.endsLevel || !report.won; });

    ASSERT_FALSE(bot.Failure()) << *bot.Failure();
    ASSERT_EQ(reports.size(), stages);
    const std::vector<Event> starts = EventsNamed("level_start");
    const std::vector<Event> successes = EventsNamed("level_success");
    ASSERT_EQ(starts.size(), stages);
    ASSERT_EQ(successes.size(), stages);
    for (size_t index = 0; index < stages; ++index) {
        const auto stage = static_cast<int32_t>(index) + 1;
        SCOPED_TRACE("stage " + std::to_string(stage));
        EXPECT_EQ(reports[index].level, level);
        EXPECT_EQ(reports[index].stage, stage);
        EXPECT_TRUE(reports[index].won);
        EXPECT_EQ(reports[index].wrongMoves, 0);
        // Every press at a node's screen point reached that node at once.
        EXPECT_EQ(reports[index].missedPresses, 0);
        ExpectKeys(starts[index], START_KEYS);
        EXPECT_EQ(Value<int32_t>(starts[index], "level_index"), level);
        EXPECT_EQ(Value<int32_t>(starts[index], "stage_index"), stage);
        EXPECT_EQ(Value<int32_t>(starts[index], "attempt_no"), 1);
        ExpectKeys(successes[index], SUCCESS_KEYS);
        EXPECT_EQ(Value<int32_t>(successes[index], "stage_index"), stage);
        EXPECT_EQ(Value<std::string>(successes[index], "complete_type"), "success");
        EXPECT_EQ(Value<int32_t>(successes[index], "num_moves"), reports[index].moves);
        EXPECT_EQ(Value<int32_t>(successes[index], "wrong_moves"), 0);
    }
    EXPECT_TRUE(EventsNamed("level_fail").empty());
    EXPECT_EQ(Modules::Utility::LocalPersistence::PersistenceManager::Get(
                  LevelEditor::PersistedTypes::StagedLevelIndex),
              level + 1);
    EXPECT_EQ(Modules::Utility::LocalPersistence::PersistenceManager::Get(
                  Modules::Utility::LevelSystem::PersistedTypes::MainLevelIndex),
              level + 1);
    EXPECT_NE(StepUntilShown<GamePlay::SuccessScreen>(120), -1);
}

INSTANTIATE_TEST_SUITE_P(AuthoredLevels, AuthoredLevelTest, ::testing::ValuesIn(AuthoredLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
