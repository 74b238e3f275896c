/*
 * Checks the authored levels as data: the level table against the stage files, the looping past
 * the last level, the written form of each file and whether each stage can be won. TableStages
 * turns the table into a list of stages, and NameOf gives the path that both loads a stage and
 * labels its failures.
 */
#include "tools/solver/ColourDraw.h"
#include "tools/solver/PuzzleSolver.h"
#include "tools/solver/StageLoader.h"

#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "engine/Storage/Json.h"
#include "engine/Storage/Resources.h"
#include "support/GameTest.h"
#include "tests/tools/solver/TestStages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Modules::Utility::LevelSystem::LevelHelper;
using Modules::Utility::LevelSystem::LevelsInfoData;
using Solver::ColourDraw;
using Solver::PuzzleSolver;
using Solver::StageLoader;

// Both numbers count from 1.
struct StageRef {
    int level;
    int stage;
};

// The authored levels, read through the game's own table and reader.
class AuthoredStagesTest : public GameTest {
protected:
    static std::vector<StageRef> TableStages() {
        std::vector<StageRef> stages;
        for (const auto& info : LevelHelper::GetLevelsInfo().LevelsInfo)
            for (int stage = 1; stage <= info.StageCount; ++stage)
                stages.push_back({info.LevelIndex, stage});
        return stages;
    }

    static std::string NameOf(const StageRef& ref) { return LevelHelper::GetStagePath(ref.level, ref.stage); }
};

TEST_F(AuthoredStagesTest, TableAndStageFilesAgree) {
    const LevelsInfoData& table = LevelHelper::GetLevelsInfo();
    ASSERT_EQ(table.LevelCount, static_cast<int>(table.LevelsInfo.size()));
    EXPECT_GE(table.LoopStartLevel, 1);
    EXPECT_LE(table.LoopStartLevel, table.LevelCount);
    for (size_t position = 0; position < table.LevelsInfo.size(); ++position) {
        const auto& info = table.LevelsInfo[position];
        // A level's index is its position plus one, so rows may not be skipped, repeated or
        // reordered.
        EXPECT_EQ(info.LevelIndex, static_cast<int>(position) + 1);
        // The plate shows at most three stages.
        EXPECT_GE(info.StageCount, 1);
        EXPECT_LE(info.StageCount, 3);
    }
    std::vector<std::string> expected;
    for (const StageRef& ref : TableStages())
        expected.push_back(NameOf(ref));
    // The table runs in number order and the listing in text order, where 10 comes before 2.
    std::sort(expected.begin(), expected.end());
    // Equality works both ways: a stage without a file fails, and so does a file the table does
    // not mention.
    EXPECT_EQ(Engine::Resources::ListFolder("MainLevels/Levels"), expected);
}

// Every authored level is played as itself, and past the last one the loop starts again at its start.
TEST_F(AuthoredStagesTest, TheTableLoopsEveryLevelToItself) {
    const LevelsInfoData& table = LevelHelper::GetLevelsInfo();
    for (int level = 1; level <= table.LevelCount; ++level) {
        EXPECT_EQ(LevelHelper::GetRealLevelIndex(level), level);
        EXPECT_EQ(LevelHelper::GetLevelInfo(level).LevelIndex, level);
    }
    // With 30 levels and a loop from 11, a lap has 20 levels: 31 and 51 play level 11, while 50
    // and 70 play level 30.
    const int loopLength = table.LevelCount - table.LoopStartLevel + 1;
    for (int lap = 1; lap <= 2; ++lap) {
        EXPECT_EQ(LevelHelper::GetRealLevelIndex(table.LevelCount + (lap - 1) * loopLength + 1),
                  table.LoopStartLevel);
        EXPECT_EQ(LevelHelper::GetRealLevelIndex(table.LevelCount + lap * loopLength), table.LevelCount);
    }
}

TEST_F(AuthoredStagesTest, StageFilesAreInTheEditorsForm) {
    for (const StageRef& ref : TableStages()) {
        SCOPED_TRACE(NameOf(ref));
        const std::string text = Engine::Resources::LoadText(NameOf(ref));
        const auto record = StageLoader::LevelRecord::FromJson(nlohmann::ordered_json::parse(text));
        // Reading and writing again must give the same text, so a lost member, another order or
        // other spacing shows up here.
        EXPECT_EQ(Engine::Json::Write(record.ToJson()), text);
        EXPECT_EQ(record.Index, ref.level);
        // Asserted because the next line dereferences it.
        ASSERT_TRUE(record.custom_level_properties.RandomFlowerColorData);
        EXPECT_EQ(record.custom_level_properties.RandomFlowerColorData->size(),
                  static_cast<size_t>(ColourDraw::CANDIDATE_COUNT));
    }
}

TEST_F(AuthoredStagesTest, EveryStageIsWinnableWhateverTheDraw) {
    for (const StageRef& ref : TableStages()) {
        SCOPED_TRACE(NameOf(ref));
        ColourDraw::ForEach(StageLoader::FromLevel(ref.level, ref.stage), [](const Solver::Stage& drawn) {
            const Solver::Solution solution = PuzzleSolver::Solve(drawn);
            EXPECT_EQ(solution.verdict, Solver::Verdict::Solved);
            // The solver's taps are replayed on a board, so its verdict does not have to be taken
            // on its word.
            EXPECT_EQ(TestStages::Play(drawn, solution.taps).GetOutcome(), Solver::Outcome::Won);
            // False asks for no further draws, so a bad stage does not report each of them. The
            // failure flag belongs to the whole test: later stages then stop after their first
            // draw.
            return !::testing::Test::HasFailure();
        });
    }
}

} // namespace
