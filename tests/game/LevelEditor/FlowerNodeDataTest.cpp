/*
 * Checks the JSON form of a flower's node data in both directions. Keys match in any letter case,
 * unknown keys are ignored, and a colour may be read as a number or a name but is written as a
 * number.
 */
#include "LevelEditor/FlowerNodeData.h"

#include "engine/Storage/Json.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace LevelEditor;
using Json = nlohmann::ordered_json;

class FlowerNodeDataTest : public ::testing::Test {
protected:
    static FlowerNodeData Read(const char* text) { return FlowerNodeData::FromJson(Json::parse(text)); }
};

TEST_F(FlowerNodeDataTest, ReadsColourAndBoxWithEmptyOrNullDataAnOpenColourWithoutBox) {
    const struct {
        const char* data;
        FlowerNodeData expected;
    } cases[] = {
        {"{}", {FlowerColor::None, false}},
        {"null", {FlowerColor::None, false}},
        {R"({"Color": 3, "IsClosed": true})", {FlowerColor::Color3, true}},
        {R"({"isclosed": false, "COLOR": "Color12", "Extra": 1})", {FlowerColor::Color12, false}},
        // Numbers past the named colours are kept for the tray to handle.
        {R"({"Color": 14})", {static_cast<FlowerColor>(14), false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.data), c.expected) << c.data;
}

TEST_F(FlowerNodeDataTest, WritesColourAsItsNumber) {
    EXPECT_EQ(Engine::Json::Write(FlowerNodeData{FlowerColor::Color7, true}.ToJson()),
              R"({"Color":7,"IsClosed":true})");
}

TEST_F(FlowerNodeDataTest, ValuesOfTheWrongKindAreErrors) {
    // Every text here is valid JSON, so parsing succeeds and the error has to come from FromJson.
    // The library's own exceptions do not derive from std::runtime_error and would not satisfy the
    // check.
    for (const char* data : {R"({"IsClosed": 1})", R"({"Color": "Red"})", R"({"Color": 1.5})", "[]", "3"})
        EXPECT_THROW(Read(data), std::runtime_error) << data;
}
