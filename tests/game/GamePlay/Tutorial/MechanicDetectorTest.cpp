#include "GamePlay/Tutorial/MechanicDetector.h"

#include "LevelEditor/CustomLevelProperties.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using GamePlay::Tutorial::Mechanic;
using GamePlay::Tutorial::MechanicDetector;
using GamePlay::Tutorial::MechanicSighting;

// Node kinds as the stage file numbers them.
constexpr int FLOWER = 0;
constexpr int DUMMY = 1;
constexpr int TUNNEL = 2;
constexpr int START = 3;

nlohmann::ordered_json Node(int type, int id, float x, float y, nlohmann::ordered_json data = {}) {
    return {{"Type", type},
            {"Id", id},
            {"Position", {{"X", x}, {"Y", y}, {"Z", 0.0}}},
            {"Rotation", {{"X", 0.0}, {"Y", 0.0}, {"Z", 0.0}}},
            {"Data", data.is_null() ? nlohmann::ordered_json::object() : data}};
}

nlohmann::ordered_json FlowerNode(int id, float x, float y, int color = 1, bool closed = false) {
    return Node(FLOWER, id, x, y, {{"Color", color}, {"IsClosed", closed}});
}

struct Case {
    std::string name;
    std::vector<nlohmann::ordered_json> nodes;
    std::vector<std::pair<int, int>> channels;
    int stageCount = 1;
    std::vector<MechanicSighting> expected;
};

LevelEditor::CustomLevelProperties StageOf(const Case& c) {
    nlohmann::ordered_json connections = nlohmann::ordered_json::array();
    for (const auto& [id1, id2] : c.channels)
        connections.push_back({{"Id1", id1}, {"Id2", id2}});
    return LevelEditor::CustomLevelProperties::FromJson({{"Nodes", c.nodes},
                                                         {"Connections", connections},
                                                         {"RandomFlowerColorData", std::vector<int>(15, 0)}});
}

class MechanicDetectorTest : public ::testing::TestWithParam<Case> {};

TEST_P(MechanicDetectorTest, FindsTheStagesMechanicsAndTheirNodes) {
    const Case& c = GetParam();
    EXPECT_EQ(MechanicDetector::Detect(StageOf(c), c.stageCount), c.expected);
}

// One start node 301 at the top of every stage.
INSTANTIATE_TEST_SUITE_P(
    Stages, MechanicDetectorTest,
    ::testing::Values(
        // Every flower touches the start: nothing to teach.
        Case{"OpenFlowers",
             {Node(START, 301, 0, 4), FlowerNode(1, -1, 2), FlowerNode(2, 1, 2)},
             {{301, 1}, {301, 2}},
             1,
             {}},
        // Flower 2 waits for the water of flower 1; the channel is listed from the far end.
        Case{"Water",
             {Node(START, 301, 0, 4), FlowerNode(1, 0, 2), FlowerNode(2, 0, 0)},
             {{301, 1}, {2, 1}},
             1,
             {{Mechanic::Water, {2}}}},
        // A crate at the start is no water lesson; the one behind flower 1 is both.
        Case{"Crates",
             {Node(START, 301, 0, 4), FlowerNode(1, 0, 2, 1, true), FlowerNode(2, 0, 0, 2, true)},
             {{301, 1}, {1, 2}},
             1,
             {{Mechanic::Water, {2}}, {Mechanic::Crate, {1, 2}}}},
        // A flower behind a log opens when the log is empty, which is the log's lesson, not water's.
        Case{"Log",
             {Node(START, 301, 0, 4), Node(TUNNEL, 201, 0, 2, {{"Colors", {1, 2, 3}}}), FlowerNode(1, 0, 0)},
             {{301, 201}, {201, 1}},
             1,
             {{Mechanic::Log, {201}}}},
        Case{"Junction",
             {Node(START, 301, 0, 4), Node(DUMMY, 101, 0, 2), FlowerNode(1, -1, 0), FlowerNode(2, 1, 0)},
             {{301, 101}, {101, 1}, {101, 2}},
             1,
             {{Mechanic::Junction, {101}}}},
        // Channels 1-3 and 2-4 cross between their ends; channels meeting at a node do not count.
        Case{"Crossing",
             {Node(START, 301, 0, 4), FlowerNode(1, -1, 2), FlowerNode(2, 1, 2), FlowerNode(3, 1, 0),
              FlowerNode(4, -1, 0)},
             {{301, 1}, {301, 2}, {1, 3}, {2, 4}},
             1,
             {{Mechanic::Water, {3, 4}}, {Mechanic::Crossing, {1, 2, 3, 4}}}},
        // Colour 0 is drawn at stage start, on a flower or in a log's queue.
        Case{"RandomColours",
             {Node(START, 301, 0, 4), FlowerNode(1, -1, 2, 0), FlowerNode(2, 1, 2, 4),
              Node(TUNNEL, 201, 0, 2, {{"Colors", {3, 0}}})},
             {{301, 1}, {301, 2}, {301, 201}},
             1,
             {{Mechanic::Log, {201}}, {Mechanic::RandomColours, {1, 201}}}},
        Case{"Stages",
             {Node(START, 301, 0, 4), FlowerNode(1, -1, 2), FlowerNode(2, 1, 2)},
             {{301, 1}, {301, 2}},
             3,
             {{Mechanic::Stages, {1, 2}}}},
        // A file without lists holds nothing.
        Case{"Empty", {}, {}, 2, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
