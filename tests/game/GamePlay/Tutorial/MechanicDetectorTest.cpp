#include "GamePlay/Tutorial/MechanicDetector.h"

#include "LevelEditor/CustomLevelProperties.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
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

// A board of flowers at given places and channels between them, ids from 1 in the order of `places`.
struct Layout {
    std::string name;
    std::vector<std::pair<float, float>> places;
    std::vector<std::pair<int, int>> channels;
    // Whether any channels cross, so an answer of none is not taken on trust.
    bool crosses = true;
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name;
}

float CrossOf(std::pair<float, float> a, std::pair<float, float> b, std::pair<float, float> c) {
    return (b.first - a.first) * (c.second - a.second) - (b.second - a.second) * (c.first - a.first);
}

// Every pair of channels tried, the answer the detector must match however it narrows the pairs down.
std::vector<int32_t> CrossingNodesOfAllPairs(const Layout& layout) {
    const auto place = [&](int id) { return layout.places[static_cast<size_t>(id - 1)]; };
    std::set<int32_t> ends;
    for (size_t one = 0; one < layout.channels.size(); ++one)
        for (size_t other = one + 1; other < layout.channels.size(); ++other) {
            const auto [a, b] = layout.channels[one];
            const auto [c, d] = layout.channels[other];
            if (a == c || a == d || b == c || b == d)
                continue;
            if (CrossOf(place(a), place(b), place(c)) * CrossOf(place(a), place(b), place(d)) < 0.0f &&
                CrossOf(place(c), place(d), place(a)) * CrossOf(place(c), place(d), place(b)) < 0.0f)
                ends.insert({a, b, c, d});
        }
    return {ends.begin(), ends.end()};
}

std::vector<int32_t> DetectedCrossingNodes(const Layout& layout) {
    Case stage;
    for (size_t index = 0; index < layout.places.size(); ++index)
        stage.nodes.push_back(
            FlowerNode(static_cast<int>(index) + 1, layout.places[index].first, layout.places[index].second));
    stage.channels = layout.channels;
    for (const MechanicSighting& sighting : MechanicDetector::Detect(StageOf(stage), 1))
        if (sighting.mechanic == Mechanic::Crossing)
            return sighting.subjects;
    return {};
}

// Rows of flowers, each hanging on the one above, with a few channels slanting across the rows.
Layout Grid(int columns, int rows) {
    Layout layout{"Grid", {}, {}, true};
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            layout.places.emplace_back(static_cast<float>(column) * 1.5f, static_cast<float>(-row) * 1.5f);
            const int id = row * columns + column + 1;
            if (row > 0)
                layout.channels.emplace_back(id - columns, id);
            if (row > 0 && column + 1 < columns && (row + column) % 3 == 0)
                layout.channels.emplace_back(id - columns, id + 1);
            if (row > 0 && column > 0 && (row + column) % 4 == 0)
                layout.channels.emplace_back(id - columns, id - 1);
        }
    return layout;
}

// Places and channels drawn at random, so channels of every length and slant cross everywhere.
Layout Scatter(float size, int nodes, int channels) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-size, size);
    std::uniform_int_distribution<int> node(1, nodes);
    Layout layout{"Scatter", {}, {}, true};
    for (int index = 0; index < nodes; ++index)
        layout.places.emplace_back(coordinate(random), coordinate(random));
    for (int index = 0; index < channels; ++index)
        layout.channels.emplace_back(node(random), node(random));
    return layout;
}

Layout OneLongAcrossShortOnes() {
    Layout layout{"OneLongAcrossShortOnes", {}, {}, true};
    for (int index = 0; index < 40; ++index) {
        layout.places.emplace_back(static_cast<float>(index) * 0.5f, static_cast<float>(index) * 0.5f + 0.3f);
        layout.places.emplace_back(static_cast<float>(index) * 0.5f + 0.4f, static_cast<float>(index) * 0.5f);
        layout.channels.emplace_back(2 * index + 1, 2 * index + 2);
    }
    layout.places.emplace_back(-1.0f, -1.0f);
    layout.places.emplace_back(25.0f, 25.0f);
    layout.channels.emplace_back(81, 82);
    return layout;
}

class CrossingDetectionTest : public ::testing::TestWithParam<Layout> {};

TEST_P(CrossingDetectionTest, FindsWhatTryingEveryPairFinds) {
    const Layout& layout = GetParam();
    const std::vector<int32_t> expected = CrossingNodesOfAllPairs(layout);
    EXPECT_EQ(!expected.empty(), layout.crosses);
    EXPECT_EQ(DetectedCrossingNodes(layout), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CrossingDetectionTest,
    ::testing::Values(
        Grid(9, 12), Scatter(6.0f, 60, 90),
        // Two clusters far apart: the cells follow the channels, not the board's size.
        Layout{"FarApart",
               {{0, 0},
                {1, 1},
                {0, 1},
                {1, 0},
                {1e6f, 1e6f},
                {1e6f + 1, 1e6f + 1},
                {1e6f, 1e6f + 1},
                {1e6f + 1, 1e6f}},
               {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {1, 6}},
               true},
        // On one line channels overlap without crossing; channels of no length cross nothing.
        Layout{"OneLine", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, {{1, 3}, {2, 4}, {1, 4}, {2, 2}}, false},
        Layout{"SamePlace", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {2, 2}}, {{1, 2}, {2, 3}, {4, 5}}, false},
        OneLongAcrossShortOnes(), Layout{"OneChannel", {{0, 0}, {1, 1}}, {{1, 2}}, false}),
    [](const ::testing::TestParamInfo<Layout>& info) { return info.param.name; });

} // namespace
