#include "LevelEditor/StageFileReader.h"

#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "engine/Storage/Resources.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace {

using LevelEditor::StageFileReader;
using Modules::Utility::LevelSystem::LevelHelper;
using Json = nlohmann::ordered_json;
using Record = StageFileReader::Record;

std::optional<Record> GeneralReading(const std::string& text) {
    try {
        return Record::FromJson(Json::parse(text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Every authored stage is of the editor's shape, so play always takes the shortcut.
TEST(StageFileReaderTest, ReadsEveryAuthoredStageAsTheGeneralReadingDoes) {
    int stages = 0;
    for (const auto& info : LevelHelper::GetLevelsInfo().LevelsInfo)
        for (int stage = 1; stage <= info.StageCount; ++stage, ++stages) {
            const std::string text =
                Engine::Resources::LoadText(LevelHelper::GetStagePath(info.LevelIndex, stage));
            const std::optional<Record> direct = StageFileReader::TryRead(text);
            ASSERT_TRUE(direct) << info.LevelIndex << "-" << stage;
            EXPECT_EQ(*direct, GeneralReading(text)) << info.LevelIndex << "-" << stage;
        }
    EXPECT_GT(stages, 0);
}

TEST(StageFileReaderTest, TakesTheEditorsShapeAndLeavesEveryOtherTextToTheGeneralReading) {
    const std::string node =
        R"({"Type":0,"Id":1,"Position":{"X":1.0,"Y":0.1,"Z":-2.5},"Rotation":{"X":0.0,"Y":359.5,"Z":0.0},)"
        R"("Data":{"Color":2,"IsClosed":true}})";
    const struct {
        std::string text;
        bool direct;
    } cases[] = {
        // The editor's own texts, and what it may leave out or write as null.
        {R"({"Index":3,"Type":1,"width":0,"height":0,"tiles":null,"custom_level_properties":{"Nodes":[)" +
             node +
             R"(],"Connections":[{"Id1":301,"Id2":1}],"RandomFlowerColorData":[0,2,-1],"Move":7,"Time":0}})",
         true},
        {"{}", true},
        {R"({"custom_level_properties":{"Nodes":null,"Connections":null,"RandomFlowerColorData":null}})",
         true},
        {R"({"custom_level_properties":{"Nodes":[{},{"Position":null,"Data":null},{"Type":"Tunnel"}]}})",
         true},
        {R"({"tiles":[{"tile_name":"Rock","rotation":2,"extra":[1.5]}],"Type":"Hard"})", true},
        // Free-form data as the tree reading keeps it: every number kind, nesting, a repeated name.
        {R"({"custom_level_properties":{"Nodes":[{"Data":{"W":0.1,"N":-3,"U":18446744073709551615,)"
         R"("S":"\u00e9t\u00e9","L":[[],{},null,true],"W":2}}]}})",
         true},
        // Members in any order, and integers and reals where floats go.
        {R"({"custom_level_properties":{"Nodes":[{"Rotation":{"Z":1,"X":-0.0},"Id":-4}]},"Index":2})", true},
        // Names in another case, unknown or repeated members, nesting past a payload's: the general
        // reading's own rules decide.
        {R"({"index":3})", false},
        {R"({"Index":3,"Comment":"x"})", false},
        {R"({"Index":3,"Index":4})", false},
        {R"({"custom_level_properties":{"Nodes":[{"Data":{"Deep":)" + std::string(100, '[') +
             std::string(100, ']') + "}}]}}",
         false},
        {R"({"custom_level_properties":{"Nodes":[{"Id":1,"ID":2}]}})", false},
        {R"({"custom_level_properties":{"Nodes":[{"Position":{"X":1,"x":2}}]}})", false},
        // Values the reading refuses, and texts that are no JSON object.
        {R"({"Index":"3"})", false},
        {R"({"width":2147483648})", false},
        {R"({"tiles":[3]})", false},
        {R"({"custom_level_properties":null})", false},
        {R"({"custom_level_properties":{"Nodes":[{"Data":3}]}})", false},
        {R"({"custom_level_properties":{"Nodes":[{"Position":{"X":1e39}}]}})", false},
        {"[]", false},
        {R"({"Index":3} {})", false},
        {R"({"Index":3)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const std::optional<Record> direct = StageFileReader::TryRead(c.text);
        EXPECT_EQ(direct.has_value(), c.direct) << c.text;
        if (direct) {
            EXPECT_EQ(direct, GeneralReading(c.text)) << c.text;
        }
    }
}

} // namespace
