/*
 * Checks how the level table is read from JSON: Read parses the text and LevelsInfoData::FromJson
 * converts the table, its level entries and their rewards. Names match in any case, enums may be
 * numbers or names, and unknown members are skipped. Missing members keep their defaults, while a
 * value of the wrong kind at any of the three depths raises a runtime_error whose text is checked
 * here.
 */
#include "Modules/Utility/LevelSystem/LevelsInfoData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Modules::Utility::LevelSystem;
using Modules::Utility::InventorySystem::InventoryItemType;
using Modules::Utility::InventorySystem::RewardData;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Json = nlohmann::ordered_json;

class LevelsInfoDataTest : public ::testing::Test {
protected:
    static LevelsInfoData Read(const char* text) { return LevelsInfoData::FromJson(Json::parse(text)); }
};

TEST_F(LevelsInfoDataTest, MembersMatchInAnyCaseAndOrderAndEnumsReadAsNumbersOrNames) {
    // The list comes before both counts, so reading must not depend on the order of members. The
    // unknown members sit at two depths, one holding an object and one a string, and both must be
    // passed over.
    const LevelsInfoData data = Read(R"({
        "levelsinfo": [
            {"StageCount": 2, "LevelIndex": 1, "LevelType": 2, "RewardData": [{"Type": 0, "Amount": 5}]},
            {"LEVELINDEX": 2, "levelType": "SuperHard", "rewardData": [{"type": "test", "amount": 7}], "Extra": {}},
            {"LevelIndex": 3, "LevelType": "medium"}
        ],
        "LevelCount": 3,
        "Comment": "skipped",
        "loopStartLevel": 2
    })");

    EXPECT_EQ(data.LoopStartLevel, 2);
    EXPECT_EQ(data.LevelCount, 3);
    ASSERT_EQ(data.LevelsInfo.size(), 3u);
    const LevelInfo& first = data.LevelsInfo[0];
    EXPECT_EQ(first.LevelIndex, 1);
    EXPECT_EQ(first.StageCount, 2);
    // The number 2 and names such as "SuperHard" and "medium" go through the same member, so one
    // table may mix both forms, and the case of a name does not matter.
    EXPECT_EQ(first.LevelType, LevelType::Hard);
    EXPECT_THAT(first.RewardData, ElementsAre(RewardData(InventoryItemType::test, 5)));
    EXPECT_EQ(data.LevelsInfo[1].LevelType, LevelType::SuperHard);
    EXPECT_THAT(data.LevelsInfo[1].RewardData, ElementsAre(RewardData(InventoryItemType::test, 7)));
    EXPECT_EQ(data.LevelsInfo[2].LevelType, LevelType::Medium);
}

TEST_F(LevelsInfoDataTest, AbsentMembersAndNullListsKeepTheDefaults) {
    const LevelsInfoData empty = Read("{}");
    EXPECT_EQ(empty.LoopStartLevel, 0);
    EXPECT_EQ(empty.LevelCount, 0);
    EXPECT_TRUE(empty.LevelsInfo.empty());

    // Three entries separate the cases: no reward list, a null list, and a list holding one empty
    // reward.
    const LevelsInfoData sparse = Read(R"({"LevelsInfo": [{}, {"RewardData": null}, {"RewardData": [{}]}]})");
    ASSERT_EQ(sparse.LevelsInfo.size(), 3u);
    EXPECT_EQ(sparse.LevelsInfo[0].LevelIndex, 0);
    EXPECT_EQ(sparse.LevelsInfo[0].StageCount, 0);
    EXPECT_EQ(sparse.LevelsInfo[0].LevelType, LevelType::Normal);
    EXPECT_TRUE(sparse.LevelsInfo[1].RewardData.empty());
    // An empty object in the list still counts as a reward, of type test and amount 0, whereas a
    // null list gives no rewards at all.
    EXPECT_THAT(sparse.LevelsInfo[2].RewardData, ElementsAre(RewardData(InventoryItemType::test, 0)));

    EXPECT_TRUE(Read(R"({"LevelsInfo": null})").LevelsInfo.empty());
}

TEST_F(LevelsInfoDataTest, ValuesOfTheWrongKindFail) {
    // Null is accepted for lists but refused for LoopStartLevel, so an integer member has to be
    // either left out or valid. Fractions, booleans and numbers beyond 32 bits are refused too,
    // without rounding or wrapping. For a bad enum the message carries the value itself, which is
    // why 1e3 is looked for as 1000.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"LevelCount": "ten"})", "\"LevelCount\" is not a 32-bit integer"},
        {R"({"LevelCount": 1.5})", "\"LevelCount\" is not a 32-bit integer"},
        {R"({"LevelCount": 3000000000})", "\"LevelCount\" is not a 32-bit integer"},
        {R"({"LevelCount": -3000000000})", "\"LevelCount\" is not a 32-bit integer"},
        {R"({"LoopStartLevel": null})", "\"LoopStartLevel\" is not a 32-bit integer"},
        {R"({"LevelsInfo": 5})", "\"LevelsInfo\" is not an array"},
        {R"({"LevelsInfo": [3]})", "level entry is not a JSON object"},
        {R"({"LevelsInfo": [{"StageCount": true}]})", "\"StageCount\" is not a 32-bit integer"},
        {R"({"LevelsInfo": [{"LevelType": "Impossible"}]})", "Impossible"},
        {R"({"LevelsInfo": [{"LevelType": 1e3}]})", "1000"},
        {R"({"LevelsInfo": [{"RewardData": {}}]})", "\"RewardData\" is not an array"},
        {R"({"LevelsInfo": [{"RewardData": [{"Type": "gold"}]}]})", "gold"},
        {R"([])", "table is not a JSON object"},
    };
    // ADD_FAILURE records a missing error and lets the loop go on, so one run reports every row
    // that fails.
    for (const auto& c : cases) {
        try {
            Read(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.text;
        }
    }
}
