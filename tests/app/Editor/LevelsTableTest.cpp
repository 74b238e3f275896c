/*
 * Checks the table of levels and the stage files beside it, by editing through the model and
 * reading back through the game's own LevelHelper or the raw files. Table changes reach the disk
 * as they are made, with no separate save call, and the stage files must keep pace with the
 * counts.
 */
#include "EditorTest.h"

#include "Modules/Utility/LevelSystem/LevelHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using App::Editor::EditorModel;
using App::Editor::LevelsTable;
using Modules::Utility::LevelSystem::LevelHelper;

class LevelsTableTest : public EditorTest {
protected:
    static bool StageFileExists(int32_t level, int32_t stage) {
        return std::filesystem::exists(LevelHelper::GetStageFilePath(level, stage));
    }
};

TEST_F(LevelsTableTest, AnUnchangedTableWritesTheSameBytes) {
    // Compared as raw bytes, so a change in spacing or key order fails too, not only a changed
    // value.
    const std::string authored = ReadFile(LevelsTable::FilePath());
    EXPECT_EQ(LevelsTable::Load().ToText(), authored);
}

TEST_F(LevelsTableTest, StageCountAndLoopStartAreWrittenAndReadByTheGame) {
    EditorModel model;
    model.SetLoopStart(3);
    model.SetStageCount(1, 2);
    EXPECT_TRUE(StageFileExists(1, 2)) << "the table never names a stage without a file";
    EXPECT_EQ(LevelHelper::GetLevelsInfo().LoopStartLevel, 3);
    EXPECT_EQ(LevelHelper::GetLevelInfo(1).StageCount, 2);
    EXPECT_THROW(model.SetStageCount(1, 0), std::invalid_argument);
    // Levels count from 1, so one past LevelCount is the first number with no level.
    EXPECT_THROW(model.SetLoopStart(model.Levels().LevelCount() + 1), std::out_of_range);
}

TEST_F(LevelsTableTest, NewLevelAndNewStageOpenEmptyStagesAfterTheLast) {
    EditorModel model;
    const int32_t levels = model.Levels().LevelCount();
    model.NewLevel();
    EXPECT_EQ(model.Level(), levels + 1);
    EXPECT_EQ(model.Stage(), 1);
    EXPECT_TRUE(model.Nodes().empty());
    EXPECT_EQ(model.DrawCounts(), std::vector<int32_t>(15, 0));
    EXPECT_EQ(LevelHelper::GetLevelsInfo().LevelCount, levels + 1);

    model.NewStage();
    EXPECT_EQ(model.Stage(), 2);
    EXPECT_EQ(model.Levels().StageCount(model.Level()), 2);
    EXPECT_TRUE(StageFileExists(model.Level(), 2));
    EXPECT_FALSE(model.IsDirty());
}

TEST_F(LevelsTableTest, DuplicateCopiesTheStageWithItsEditsAndDeleteMovesTheLaterStagesDown) {
    EditorModel model;
    model.OpenStage(11, 1);
    // Read before anything moves, since the deletion below rewrites these paths.
    const std::string second = ReadFile(LevelHelper::GetStageFilePath(11, 2));
    const std::string third = ReadFile(LevelHelper::GetStageFilePath(11, 3));
    model.SetMove(7);
    const EditorModel::LevelRecord edited = model.Record();

    model.DuplicateStage();
    EXPECT_EQ(model.Stage(), 4);
    EXPECT_EQ(model.Record(), edited);
    EXPECT_FALSE(model.IsDirty());

    model.OpenStage(11, 2);
    // Stages 1, 2, 3 and the copy 4 lose the second: the old 3 becomes 2, the copy becomes 3, and
    // file 4 goes away.
    model.DeleteStage();
    EXPECT_EQ(model.Stage(), 1);
    EXPECT_EQ(model.Levels().StageCount(11), 3);
    EXPECT_EQ(ReadFile(LevelHelper::GetStageFilePath(11, 2)), third);
    // Shows that the two files differed to begin with; otherwise the match above would prove
    // nothing.
    EXPECT_NE(ReadFile(LevelHelper::GetStageFilePath(11, 2)), second);
    EXPECT_FALSE(StageFileExists(11, 4));
    model.OpenStage(11, 3);
    EXPECT_EQ(model.Record(), edited);

    model.OpenStage(1, 1);
    EXPECT_THROW(model.DeleteStage(), std::invalid_argument);
    EXPECT_THROW(model.OpenStage(1, 9), std::runtime_error);
}

} // namespace
