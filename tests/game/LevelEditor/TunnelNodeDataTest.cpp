/*
 * Checks how a tunnel's colour queue passes between JSON and TunnelNodeData. Accepted texts are
 * read, compared and written back in one normal form; refused ones must throw.
 */
#include "LevelEditor/TunnelNodeData.h"

#include "engine/Storage/Json.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

using namespace LevelEditor;
using Json = nlohmann::ordered_json;

class TunnelNodeDataTest : public ::testing::Test {};

TEST_F(TunnelNodeDataTest, QueueReadsFrontFirstAndAMissingOrNullQueueReadsAsNone) {
    using Queue = std::optional<std::vector<FlowerColor>>;
    // A missing queue and an empty one stay distinct: {} reads as nullopt and is written as null,
    // while [] stays []. Colours may come as numbers or names in either case, but are written as
    // numbers, so "color12" becomes 12.
    const struct {
        const char* data;
        Queue colors;
        const char* written;
    } cases[] = {
        {"{}", std::nullopt, R"({"Colors":null})"},
        {"null", std::nullopt, R"({"Colors":null})"},
        {R"({"Colors": null})", std::nullopt, R"({"Colors":null})"},
        {R"({"Colors": []})", std::vector<FlowerColor>{}, R"({"Colors":[]})"},
        {R"({"colors": [0, "Color4", "color12", 2]})",
         std::vector{FlowerColor::None, FlowerColor::Color4, FlowerColor::Color12, FlowerColor::Color2},
         R"({"Colors":[0,4,12,2]})"},
    };
    for (const auto& c : cases) {
        const TunnelNodeData tunnel = TunnelNodeData::FromJson(Json::parse(c.data));
        EXPECT_EQ(tunnel.Colors, c.colors) << c.data;
        EXPECT_EQ(Engine::Json::Write(tunnel.ToJson()), c.written) << c.data;
    }
}

TEST_F(TunnelNodeDataTest, ValuesOfTheWrongKindAreErrors) {
    // Null is accepted for the whole queue but not as an entry in it.
    for (const char* data : {R"({"Colors": 3})", R"({"Colors": [null]})", R"({"Colors": ["Blue"]})", "[]"})
        EXPECT_THROW(TunnelNodeData::FromJson(Json::parse(data)), std::runtime_error) << data;
}
