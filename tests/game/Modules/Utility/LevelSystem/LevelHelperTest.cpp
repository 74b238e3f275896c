/*
 * Drives LevelHelper through real files: the fixture writes tables and level texts into a
 * temporary resource folder, and the tests read them back through the engine's resource lookup. A
 * level number is mapped through the loop set by LoopStartLevel and LevelCount, and the result
 * picks a table entry by position or names the text to fall back on. A table that was read
 * successfully is kept, so a later change to the file shows only after Reset. Attempt counts live
 * in PlayerPrefs, and saving writes below the project path.
 */
#include "Modules/Utility/LevelSystem/LevelHelper.h"

#include "engine/Storage/Application.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Storage/Resources.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

using namespace Modules::Utility::LevelSystem;
using Engine::PlayerPrefs;
using Modules::Utility::InventorySystem::InventoryItemType;
using Modules::Utility::InventorySystem::RewardData;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
// The framework's own properties: the level system reads any properties type alike.
using Properties = CustomLevelPropertiesBase;

class LevelHelperTest : public GameTest {
protected:
    // Resources come from the test's own resource folder, which holds no table yet. The folder exists
    // from the start, as the engine finds resource folders once.
    LevelHelperTest() {
        std::filesystem::create_directories(TableFolder());
        Engine::Resources::SetBaseFolder(resources.Path());
    }

    std::filesystem::path TableFolder() const { return resources.Path() / "Resources" / "MainLevels"; }

    // The table as the next read finds it.
    void ReplaceTableFile(const std::string& json) {
        // The unnamed stream closes at the end of the statement, so the text is fully written
        // before the next read.
        std::ofstream(TableFolder() / "LevelsInfo.json", std::ios::binary) << json;
    }

    // Reset drops a table that is already kept, so the new file is seen. Tests about keeping or
    // retrying call ReplaceTableFile alone, since a Reset would hide what they check.
    void WriteLevelsInfo(const std::string& json) {
        ReplaceTableFile(json);
        LevelHelper::Reset();
    }

    void WriteLoop(int loopStart, int levelCount) {
        WriteLevelsInfo(R"({"LoopStartLevel": )" + std::to_string(loopStart) + R"(, "LevelCount": )" +
                        std::to_string(levelCount) + "}");
    }

    // Members are built before the constructor body runs, so the folder already exists when the
    // body uses its path.
    TempDir resources;
};

TEST_F(LevelHelperTest, LevelNumbersPastTheLastAuthoredLevelRunThroughTheLoop) {
    // The last rows put the numbers and the loop's bounds at the ends of the range, where the arithmetic must
    // not overflow on the way.
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    // The rows agree with start + (level - start) % (count - start + 1), where the remainder keeps
    // the sign of its left side. Level 12 in 5..10 gives 5 + 7 % 6 = 6, and MIN in 1..10 gives 1 -
    // 9 = -8. For 11..10 the loop length is 0, so the number comes back unchanged instead of being
    // divided by zero. MIN..MAX spans 2^32 levels, more than an int can hold.
    const struct {
        int loopStart;
        int levelCount;
        int index;
        int real;
    } cases[] = {
        {21, 50, 1, 1},   {21, 50, 50, 50}, {21, 50, 51, 21},         {21, 50, 80, 50},
        {21, 50, 81, 21}, {1, 10, 10, 10},  {1, 10, 11, 1},           {1, 10, 25, 5},
        {5, 10, 12, 6},   {11, 10, 5, 5},   {11, 10, 11, 11},         {11, 10, 1000, 1000},
        {1, 10, MAX, 7},  {1, 10, MIN, -8}, {1, MAX, MAX, MAX},       {1, MAX, MIN, -1},
        {MIN, MAX, 0, 0}, {MAX, MIN, 0, 0}, {MAX, MIN, MIN, MAX - 1},
    };
    for (const auto& c : cases) {
        WriteLoop(c.loopStart, c.levelCount);
        EXPECT_EQ(LevelHelper::GetRealLevelIndex(c.index), c.real)
            << "loop " << c.loopStart << ".." << c.levelCount << ", level " << c.index;
    }
}

TEST_F(LevelHelperTest, EntriesAreFoundAtTheLoopedPosition) {
    // LevelIndex fields that disagree with the positions show which of the two is used.
    WriteLevelsInfo(R"({"LoopStartLevel": 2, "LevelCount": 3, "LevelsInfo": [
        {"LevelIndex": 7, "StageCount": 1, "LevelType": 0},
        {"LevelIndex": 8, "StageCount": 2, "LevelType": 2, "RewardData": [{"Type": 0, "Amount": 4}]},
        {"LevelIndex": 9, "StageCount": 3, "LevelType": 3}]})");

    // With the loop 2..3, level 4 becomes 2 + 2 % 2 = 2 and finds the second entry, whose own
    // LevelIndex is 8. Level 5 becomes 2 + 3 % 2 = 3 and finds the third.
    EXPECT_EQ(LevelHelper::GetLevelInfo(1).LevelIndex, 7);
    EXPECT_EQ(LevelHelper::GetLevelInfo(4).LevelIndex, 8);
    EXPECT_EQ(LevelHelper::GetLevelInfo(4).StageCount, 2);
    EXPECT_EQ(LevelHelper::GetLevelType(4), LevelType::Hard);
    EXPECT_THAT(LevelHelper::GetRewardDataForLevel(4), ElementsAre(RewardData(InventoryItemType::test, 4)));
    EXPECT_EQ(LevelHelper::GetLevelType(5), LevelType::SuperHard);
}

TEST_F(LevelHelperTest, LoopedNumbersOutsideTheEntriesFail) {
    // The count promises five levels but only three entries exist, so 4 and 5 pass through the
    // loop unchanged and then miss the list. 0 and -3 stay below the first position.
    WriteLevelsInfo(R"({"LoopStartLevel": 1, "LevelCount": 5, "LevelsInfo": [{}, {}, {}]})");
    for (int index : {4, 5, 0, -3})
        EXPECT_THROW(LevelHelper::GetLevelInfo(index), std::out_of_range) << index;
    // Level 8 becomes 1 + 7 % 5 = 3, the last entry present, so a number beyond the count can
    // still succeed.
    EXPECT_NO_THROW(LevelHelper::GetLevelInfo(8));
}

TEST_F(LevelHelperTest, TheTableIsReadOnceAndKept) {
    WriteLoop(1, 10);
    const LevelsInfoData& first = LevelHelper::GetLevelsInfo();
    ReplaceTableFile(R"({"LevelCount": 99})");
    // The same address shows that no second table was built, and the count of 10 instead of 99
    // shows that the file was not read again.
    EXPECT_EQ(&LevelHelper::GetLevelsInfo(), &first);
    EXPECT_EQ(LevelHelper::GetLevelsInfo().LevelCount, 10);
}

TEST_F(LevelHelperTest, AMissingTableFailsNamingItsPathAndIsTriedAgain) {
    // The fixture leaves the folder without a table. The error gives the resource path, which has
    // no file extension.
    try {
        LevelHelper::GetLevelsInfo();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"MainLevels/LevelsInfo\""));
    }
    // There is no Reset before this read, so it succeeds only if the failed one left nothing
    // behind.
    ReplaceTableFile(R"({"LevelCount": 4})");
    EXPECT_EQ(LevelHelper::GetLevelsInfo().LevelCount, 4);
}

TEST_F(LevelHelperTest, ABrokenTableFailsAndIsTriedAgain) {
    // The first text is cut off and the second is valid JSON with a value of the wrong kind.
    // Neither the parsing failure nor the conversion failure may leave a table behind.
    WriteLevelsInfo(R"({"LevelCount": )");
    EXPECT_THROW(LevelHelper::GetLevelsInfo(), std::runtime_error);
    ReplaceTableFile(R"({"LevelCount": "x"})");
    EXPECT_THROW(LevelHelper::GetLevelsInfo(), std::runtime_error);
    ReplaceTableFile(R"({"LevelCount": 4})");
    EXPECT_EQ(LevelHelper::GetLevelsInfo().LevelCount, 4);
}

TEST_F(LevelHelperTest, AttemptsCountOnlyForTheStoredMainLevel) {
    EXPECT_EQ(LevelHelper::GetLevelIndex(), 1);
    // -1 means that the attempt was not counted. Counting needs both the Main load type and the
    // level stored under MainLevelIndex, which reads as 1 while unset. A refused attempt must not
    // even create the key.
    EXPECT_EQ(LevelHelper::TryUpdateAttemptNumber(LevelLoadType::Challenge, 1), -1);
    EXPECT_EQ(LevelHelper::TryUpdateAttemptNumber(LevelLoadType::Main, 2), -1);
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelAttemptNumber"));
    EXPECT_EQ(LevelHelper::GetLevelAttemptNumber(), 0);

    EXPECT_EQ(LevelHelper::TryUpdateAttemptNumber(LevelLoadType::Main, 1), 1);
    EXPECT_EQ(LevelHelper::TryUpdateAttemptNumber(LevelLoadType::Main, 1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelAttemptNumber"), 2);

    // Moving on to another main level does not restart the count: level 7 carries on from 2 to 3.
    PlayerPrefs::SetInt("MainLevelIndex", 7);
    EXPECT_EQ(LevelHelper::TryUpdateAttemptNumber(LevelLoadType::Main, 1), -1);
    EXPECT_EQ(LevelHelper::TryUpdateAttemptNumber(LevelLoadType::Main, 7), 3);
    EXPECT_EQ(LevelHelper::GetLevelAttemptNumber(), 3);

    PlayerPrefs::SetInt("LevelAttemptNumber", std::numeric_limits<int>::max());
    EXPECT_EQ(LevelHelper::TryUpdateAttemptNumber(LevelLoadType::Main, 7), std::numeric_limits<int>::max())
        << "the largest count stays, never wraps to a negative one";
    EXPECT_EQ(LevelHelper::GetLevelAttemptNumber(), std::numeric_limits<int>::max());
}

TEST_F(LevelHelperTest, TheCommittedTableDescribesEveryAuthoredLevel) {
    // Leaves the temporary folder chosen by the fixture, so the project's own table is read
    // instead of a test table.
    Engine::Resources::Reset();
    const LevelsInfoData& data = LevelHelper::GetLevelsInfo();
    ASSERT_EQ(data.LevelsInfo.size(), static_cast<size_t>(data.LevelCount));
    EXPECT_GE(data.LoopStartLevel, 1);
    EXPECT_LE(data.LoopStartLevel, data.LevelCount);
    for (size_t position = 0; position < data.LevelsInfo.size(); ++position) {
        const LevelInfo& level = data.LevelsInfo[position];
        // Positions start at 0 and levels at 1. Lookup goes by position, so a LevelIndex that
        // disagreed would describe a different level from the one it is found under.
        EXPECT_EQ(level.LevelIndex, static_cast<int>(position) + 1);
        EXPECT_GE(level.StageCount, 1) << level.LevelIndex;
        EXPECT_LE(level.StageCount, 3) << level.LevelIndex;
    }
}

TEST_F(LevelHelperTest, ALevelWithoutItsOwnTextReadsTheLoopedLevels) {
    WriteLoop(5, 10);
    std::filesystem::create_directories(TableFolder() / "Levels");
    // Each text names its own level, so the result shows which one was read.
    const std::pair<const char*, int> texts[] = {
        {"Level6-2", 6}, {"Level12-1", 12}, {"Level6", 6}, {"Level3-2", 3}};
    for (const auto& [name, index] : texts)
        std::ofstream(TableFolder() / "Levels" / (std::string(name) + ".json"))
            << R"({"Index": )" << index << "}";
    // A text under the level's own number and stage wins, as for level 12 stage 1. Level 12 stage
    // 2 has none, so the loop 5..10 leads to 5 + 7 % 6 = 6, and level 18 to 5 + 13 % 6 = 6.
    // Without a stage the names carry no suffix, so Level12 falls back to Level6.
    const struct {
        int index;
        std::optional<int> stage;
        int read;
    } cases[] = {
        {12, 2, 6}, {12, 1, 12}, {3, 2, 3}, {12, std::nullopt, 6}, {18, 2, 6},
    };
    for (const auto& c : cases) {
        const int read = c.stage ? LevelHelper::GetLevelData<Properties>(c.index, *c.stage).Index
                                 : LevelHelper::GetLevelData<Properties>(c.index).Index;
        EXPECT_EQ(read, c.read) << "level " << c.index << " stage " << c.stage.value_or(0);
    }
}

TEST_F(LevelHelperTest, AStandInStageIsReadInPlaceOfItsFileUntilCleared) {
    WriteLoop(5, 10);
    std::filesystem::create_directories(TableFolder() / "Levels");
    for (const char* name : {"Level3-1", "Level3-2"})
        std::ofstream(TableFolder() / "Levels" / (std::string(name) + ".json")) << R"({"Index": 3})";
    LevelHelper::SetStandInStage(3, 2, R"({"Index": 33})");
    EXPECT_EQ(LevelHelper::GetLevelData<Properties>(3, 2).Index, 33);
    EXPECT_EQ(LevelHelper::GetLevelData<Properties>(3, 1).Index, 3) << "the other stages read their files";
    LevelHelper::ClearStandInStage();
    EXPECT_EQ(LevelHelper::GetLevelData<Properties>(3, 2).Index, 3);
}

TEST_F(LevelHelperTest, ALevelMissingUnderBothNumbersFailsNamingTheLoopedText) {
    WriteLoop(5, 10);
    // Level 12 loops to 6, and the error names that last text tried, not Level12-2.
    EXPECT_THAT([] { LevelHelper::GetLevelData<Properties>(12, 2); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("\"MainLevels/Levels/Level6-2\"")));
}

TEST_F(LevelHelperTest, SavingWritesTheStageFileOfTheProjectAndReplacesIt) {
    TempDir project;
    Engine::Application::SetProjectPath(project.Path());
    LevelDataBase<Properties> stage;
    stage.Index = 12;
    stage.custom_level_properties.Move = 3;
    LevelHelper::SaveLevelData(12, 2, stage);
    // A changed value makes the second save differ from the first, so the file shows whether it
    // was replaced.
    stage.custom_level_properties.Move = 4;
    LevelHelper::SaveLevelData(12, 2, stage);

    const auto folder = project.Path() / "GamePlay" / "Resources" / "MainLevels" / "Levels";
    std::ifstream file(folder / "Level12-2.json", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(text, R"({"Index":12,"Type":0,"width":0,"height":0,"tiles":null,"custom_level_properties":)"
                    R"({"Move":4,"Time":0}})");
    // A single entry in the folder means that saving twice left no temporary or backup file beside
    // the stage.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

    // Pointing the resource lookup at the project lets the saved file be read back as a level
    // text, and the whole stage must compare equal.
    Engine::Resources::SetBaseFolder(project.Path());
    EXPECT_EQ(LevelHelper::GetLevelData<Properties>(12, 2), stage);
}

TEST_F(LevelHelperTest, SavingIntoAnUnwritableProjectFails) {
    TempDir project;
    // A plain file cannot hold subfolders, so creating the level folder fails without relying on
    // access rights.
    std::ofstream(project.Path() / "GamePlay") << "a file where the folder belongs";
    Engine::Application::SetProjectPath(project.Path());
    EXPECT_THROW(LevelHelper::SaveLevelData(1, 1, LevelDataBase<Properties>{}),
                 std::filesystem::filesystem_error);
}
