/*
 * Checks how a stage is read from JSON and written back. One sample stage exists both as an object
 * and as its exact text, and the tests compare reading and writing against the two. Others cover
 * loose spelling of the input, absent and null members, raw data that has to survive unchanged,
 * and values that must be refused. Reading is lenient about the order and case of names but strict
 * about the kind and range of values, while writing has one fixed form.
 */
#include "LevelEditor/LevelData.h"

#include "LevelEditor/FlowerNodeData.h"
#include "LevelEditor/TunnelNodeData.h"
#include "engine/Storage/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace LevelEditor;
using Modules::Utility::LevelSystem::LevelDataBase;
using Modules::Utility::LevelSystem::LevelType;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using Json = nlohmann::ordered_json;
using Stage = LevelDataBase<CustomLevelProperties>;

class LevelDataTest : public ::testing::Test {
protected:
    // Text that is not JSON at all already fails in the parse call, before the stage reader sees
    // it.
    static Stage Read(const std::string& text) { return Stage::FromJson(Json::parse(text)); }
    static std::string Write(const Stage& stage) { return Engine::Json::Write(stage.ToJson()); }

    static NodeData Node(NodeType type, int32_t id, SerializedVector3 position, SerializedVector3 rotation,
                         Json data) {
        return {type, id, position, rotation, std::move(data)};
    }

    // A start, a boxed flower, a tunnel and a junction without data; the channel 1-201 runs both ways.
    static Stage SampleStage() {
        Stage stage;
        stage.Index = 3;
        CustomLevelProperties& properties = stage.custom_level_properties;
        // The start node has an empty object as data and the dummy node has null. The two are
        // written differently, as {} and null, and must not be merged.
        properties.Nodes = {
            Node(NodeType::Start, 301, {0.0f, 1.0f, -2.5f}, {0.0f, 90.0f, 0.0f}, Json::object()),
            Node(NodeType::Flower, 1, {1.0f, 0.1f, 0.0f}, {0.0f, 359.5f, 0.0f},
                 FlowerNodeData{FlowerColor::Color2, true}.ToJson()),
            Node(NodeType::Tunnel, 201, {-1.25f, 0.0f, 3.0f}, {270.0f, 0.0f, 45.0f},
                 TunnelNodeData{std::vector{FlowerColor::None, FlowerColor::Color4}}.ToJson()),
            Node(NodeType::Dummy, 101, {2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, nullptr),
        };
        // The channel between 1 and 201 is listed once in each direction, and both entries have to
        // be kept, in this order.
        properties.Connections = {{301, 1}, {1, 201}, {201, 1}, {1, 101}};
        properties.RandomFlowerColorData = std::vector<int32_t>{0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        return stage;
    }

    // The text SampleStage() must give, byte for byte. Members never set there, such as width and
    // Move, are written with their defaults, and node types and colours appear as numbers. A
    // change to the order or form of any member shows up here.
    static constexpr const char* SAMPLE_TEXT =
        R"({"Index":3,"Type":0,"width":0,"height":0,"tiles":null,"custom_level_properties":{"Nodes":[)"
        R"({"Type":3,"Id":301,"Position":{"X":0.0,"Y":1.0,"Z":-2.5},"Rotation":{"X":0.0,"Y":90.0,"Z":0.0},"Data":{}},)"
        R"({"Type":0,"Id":1,"Position":{"X":1.0,"Y":0.1,"Z":0.0},"Rotation":{"X":0.0,"Y":359.5,"Z":0.0},)"
        R"("Data":{"Color":2,"IsClosed":true}},)"
        R"({"Type":2,"Id":201,"Position":{"X":-1.25,"Y":0.0,"Z":3.0},"Rotation":{"X":270.0,"Y":0.0,"Z":45.0},)"
        R"("Data":{"Colors":[0,4]}},)"
        R"({"Type":1,"Id":101,"Position":{"X":2.0,"Y":0.0,"Z":0.0},"Rotation":{"X":0.0,"Y":0.0,"Z":0.0},"Data":null}],)"
        R"("Connections":[{"Id1":301,"Id2":1},{"Id1":1,"Id2":201},{"Id1":201,"Id2":1},{"Id1":1,"Id2":101}],)"
        R"("RandomFlowerColorData":[0,0,2,0,1,0,0,0,0,0,0,0,0,0,0],"Move":0,"Time":0}})";
};

TEST_F(LevelDataTest, WritesCompactTextInDeclarationOrderWithEveryFloatFractional) {
    EXPECT_EQ(Write(SampleStage()), SAMPLE_TEXT);
}

TEST_F(LevelDataTest, AWrittenStageReadsBackEqualAndWritesAgainByteForByte) {
    const Stage read = Read(SAMPLE_TEXT);
    EXPECT_EQ(read, SampleStage());
    EXPECT_EQ(Write(read), SAMPLE_TEXT);

    // Floats that need all their digits, and rotations at both ends of [0, 360), survive exactly.
    Stage stage;
    // The values include 0, a very small number and 3.4028235e38, the largest finite float, each
    // with its negative beside it. The loop adds to the node list of a new stage, so it relies on
    // that list being empty and not none.
    for (const float value : {0.0f, 0.1f, 1e-7f, 123456.79f, 3.4028235e38f, -16.333334f})
        stage.custom_level_properties.Nodes->push_back(
            Node(NodeType::Flower, -1, {value, -value, value}, {0.0f, 359.99997f, 180.5f}, nullptr));
    const std::string text = Write(stage);
    EXPECT_EQ(Read(text), stage);
    // The value comparison above treats -0.0 and 0.0 as equal, so a sign lost in reading could
    // only show in the text.
    EXPECT_EQ(Write(Read(text)), text);
}

// A node's free-form data keeps every number as read, where the float fields beside it are floats.
TEST_F(LevelDataTest, RawNodeDataIsWrittenBackExactlyAsRead) {
    // Chosen to break if any number passed through a narrower type: 0.123456789 has more digits
    // than a float keeps, 1e-300 is below a float's range, and 18446744073709551615 is the largest
    // unsigned 64-bit integer. Count and Whole check that 3 stays without a fraction and 2.0 keeps
    // its own.
    const std::string data =
        R"({"Weight":0.123456789,"Tiny":1e-300,"Count":3,"Half":-0.5,"Whole":2.0,"Big":18446744073709551615,)"
        R"("Nested":{"List":[0.1,{"Deep":[-7,0.30000000000000004,1e+300]}],"Empty":[],"None":{}}})";
    Stage stage;
    stage.custom_level_properties.Nodes = {
        Node(NodeType::Dummy, 101, {0.1f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, Json::parse(data))};

    const std::string text = Write(stage);
    // The position holds a float, and 0.1f widened to double would print as 0.10000000149011612.
    // It has to come out as the short 0.1.
    EXPECT_THAT(text, HasSubstr(R"("Position":{"X":0.1,"Y":0.0,"Z":0.0})"));
    // The closing brace is part of the match, so nothing may follow the data within its node.
    EXPECT_THAT(text, HasSubstr("\"Data\":" + data + "}"));
    EXPECT_EQ(Read(text), stage);
    EXPECT_EQ(Write(Read(text)), text);
}

TEST_F(LevelDataTest, MembersReadInAnyOrderAndCaseWithExtrasSkippedAndEnumsByNumberOrName) {
    // The sample stage once more in a loose spelling. Node types come as "Start", 0, "tunnel" and
    // 1, whole numbers stand in for floats, and Comment, Kind, Visible and Version are members to
    // be skipped. The result must still equal SampleStage(), so the list entries themselves keep
    // their order.
    const Stage read = Read(R"({
        "CUSTOM_LEVEL_PROPERTIES": {
            "time": 0, "Comment": "skipped",
            "randomflowercolordata": [0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
            "connections": [{"id2": 1, "ID1": 301}, {"Id1": 1, "Id2": 201, "Kind": 9}, {"Id2": 1, "Id1": 201},
                            {"Id1": 1, "Id2": 101}],
            "nodes": [
                {"data": {}, "rotation": {"y": 90, "x": 0, "z": 0}, "position": {"Z": -2.5, "Y": 1, "X": 0},
                 "id": 301, "type": "Start"},
                {"Type": 0, "Id": 1, "Position": {"X": 1, "Y": 0.1, "Z": 0}, "Rotation": {"X": 0, "Y": 359.5, "Z": 0},
                 "Data": {"Color": 2, "IsClosed": true}},
                {"Type": "tunnel", "Id": 201, "Position": {"X": -1.25, "Y": 0, "Z": 3},
                 "Rotation": {"X": 270, "Y": 0, "Z": 45}, "Data": {"Colors": [0, 4]}, "Visible": true},
                {"Type": 1, "Id": 101, "Position": {"X": 2, "Y": 0, "Z": 0}, "Rotation": {"X": 0, "Y": 0, "Z": 0},
                 "Data": null}
            ],
            "MOVE": 0
        },
        "Tiles": null, "HEIGHT": 0, "Version": 7, "type": "Normal", "index": 3
    })");
    EXPECT_EQ(read, SampleStage());
}

TEST_F(LevelDataTest, AbsentMembersKeepTheirDefaultsAndNullListsReadAsNone) {
    // A node without members is still a node: its type falls back to Flower, while position and
    // rotation stay none and are not filled with zeros.
    const Stage empty = Read(R"({"custom_level_properties": {"Nodes": [{}]}})");
    EXPECT_EQ(empty.Index, 0);
    EXPECT_EQ(empty.Type, LevelType::Normal);
    EXPECT_FALSE(empty.tiles);
    const NodeData& node = empty.custom_level_properties.Nodes->at(0);
    EXPECT_EQ(node.Type, NodeType::Flower);
    EXPECT_FALSE(node.Position);
    EXPECT_FALSE(node.Rotation);
    EXPECT_TRUE(node.Data.is_null());
    EXPECT_EQ(Read("{}").custom_level_properties, CustomLevelProperties{});

    // Each draws text is placed right after the Nodes member, which is why it brings its own
    // leading comma. A list given as null is written back as null and an empty one as [], so the
    // two stay distinct.
    const struct {
        const char* draws;
        std::optional<std::vector<int32_t>> read;
        const char* written;
    } cases[] = {
        {"", std::vector<int32_t>{}, R"("RandomFlowerColorData":[])"},
        {R"(, "RandomFlowerColorData": null)", std::nullopt, R"("RandomFlowerColorData":null)"},
        {R"(, "RandomFlowerColorData": [])", std::vector<int32_t>{}, R"("RandomFlowerColorData":[])"},
        {R"(, "RandomFlowerColorData": [3, 0, -1])", std::vector<int32_t>{3, 0, -1},
         R"("RandomFlowerColorData":[3,0,-1])"},
    };
    for (const auto& c : cases) {
        const Stage stage =
            Read(std::string(R"({"custom_level_properties": {"Nodes": null)") + c.draws + "}}");
        EXPECT_FALSE(stage.custom_level_properties.Nodes) << c.draws;
        EXPECT_EQ(stage.custom_level_properties.RandomFlowerColorData, c.read) << c.draws;
        // Connections is absent from the input and comes out as [], while Nodes was given as null
        // and stays null.
        EXPECT_THAT(Write(stage), HasSubstr(std::string(R"({"Nodes":null,"Connections":[],)") + c.written))
            << c.draws;
    }
}

TEST_F(LevelDataTest, TilesAreKeptAsRawObjects) {
    // The tile carries an object with a nested list under "extra", and all of it must come back
    // unchanged. Type 2 reads as Hard.
    const std::string text =
        R"({"Index":0,"Type":2,"width":3,"height":4,"tiles":[{"tile_name":"Rock","rotation":2,"extra":[1.5]}],)"
        R"("custom_level_properties":{"Nodes":[],"Connections":[],"RandomFlowerColorData":[],"Move":25,"Time":0}})";
    const Stage stage = Read(text);
    EXPECT_EQ(stage.Type, LevelType::Hard);
    EXPECT_EQ(stage.custom_level_properties.Move, 25);
    ASSERT_TRUE(stage.tiles);
    EXPECT_THAT(*stage.tiles, ElementsAre(Json::parse(R"({"tile_name":"Rock","rotation":2,"extra":[1.5]})")));
    EXPECT_EQ(Write(stage), text);
}

TEST_F(LevelDataTest, ValuesThatDoNotFitTheirFieldsAreErrorsNamingTheMember) {
    // Each text is valid JSON with one value that does not fit. 2147483648 is one more than a
    // 32-bit signed integer holds, and 1e39 and -3.4028236e38 lie outside the range of a float.
    // Integer fields take neither 1.0 nor true, although whole numbers are accepted for floats.
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {R"({"Index": "3"})", "Index"},
        {R"({"width": 2147483648})", "width"},
        {R"({"height": null})", "height"},
        {R"({"Type": "Impossible"})", "Impossible"},
        {R"({"tiles": {}})", "tiles"},
        {R"({"tiles": [3]})", "tiles entry"},
        {R"({"custom_level_properties": null})", "custom_level_properties"},
        {R"({"custom_level_properties": {"Nodes": {}}})", "Nodes"},
        {R"({"custom_level_properties": {"Nodes": [null]}})", "node"},
        {R"({"custom_level_properties": {"Nodes": [{"Id": 1.5}]}})", "Id"},
        {R"({"custom_level_properties": {"Nodes": [{"Position": [1, 2, 3]}]}})", "vector"},
        {R"({"custom_level_properties": {"Nodes": [{"Rotation": {"Y": "90"}}]}})", "Y"},
        {R"({"custom_level_properties": {"Nodes": [{"Position": {"X": 1e39}}]}})", "X"},
        {R"({"custom_level_properties": {"Nodes": [{"Position": {"Z": -3.4028236e38}}]}})", "Z"},
        {R"({"custom_level_properties": {"Nodes": [{"Data": 3}]}})", "Data"},
        {R"({"custom_level_properties": {"Connections": [{"Id1": true}]}})", "Id1"},
        {R"({"custom_level_properties": {"RandomFlowerColorData": [1, null]}})", "RandomFlowerColorData"},
        {R"({"custom_level_properties": {"Move": 1.0}})", "Move"},
        {"[]", "not a JSON object"},
    };
    // The message only has to contain the given part. The exception must be a std::runtime_error,
    // which the JSON library's own exceptions are not, so the stage reader has to report the
    // problem itself.
    for (const auto& c : cases)
        EXPECT_THAT([&] { Read(c.text); }, ThrowsMessage<std::runtime_error>(HasSubstr(c.named))) << c.text;
}
