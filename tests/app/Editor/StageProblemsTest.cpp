/*
 * Checks the search for faults in a stage, starting from one small stage that has none. Each case
 * spoils a fresh copy through its own function, and the search must then report exactly one
 * problem, with the expected kind and node ids. A spoiling step therefore has to avoid side
 * faults: nodes it adds are spaced clear of the others and joined to the start unless that is the
 * fault under test.
 */
#include "app/Editor/StageProblems.h"

#include "LevelEditor/FlowerNodeData.h"
#include "LevelEditor/TunnelNodeData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using App::Editor::ProblemKind;
using App::Editor::StageProblem;
using App::Editor::StageProblems;
using LevelEditor::FlowerColor;
using LevelEditor::NodeData;
using LevelEditor::NodeType;
using Record = StageProblems::LevelRecord;

NodeData Start(int32_t id, float x) {
    return {
        NodeType::Start, id, LevelEditor::SerializedVector3{x, 0, 0}, LevelEditor::SerializedVector3{}, {}};
}

NodeData Flower(int32_t id, float x, FlowerColor colour) {
    return {NodeType::Flower, id, LevelEditor::SerializedVector3{x, 0, 0}, LevelEditor::SerializedVector3{},
            LevelEditor::FlowerNodeData{colour, false}.ToJson()};
}

NodeData Tunnel(int32_t id, float x, std::vector<FlowerColor> queue) {
    return {NodeType::Tunnel, id, LevelEditor::SerializedVector3{x, 0, 0}, LevelEditor::SerializedVector3{},
            LevelEditor::TunnelNodeData{std::move(queue)}.ToJson()};
}

// Start 301 feeding three flowers of colour 1: nothing wrong.
Record CleanStage() {
    Record record;
    // Nodes stand 2 apart along x, which does not count as overlapping, and the three flowers make
    // one full triple of colour 1.
    record.custom_level_properties.Nodes =
        std::vector<NodeData>{Start(301, 0), Flower(1, 2, FlowerColor::Color1),
                              Flower(2, 4, FlowerColor::Color1), Flower(3, 6, FlowerColor::Color1)};
    // Flower 3 hangs on flower 2 and not on the start, so being reached through another node is
    // covered as well.
    record.custom_level_properties.Connections =
        std::vector<LevelEditor::ConnectionData>{{301, 1}, {301, 2}, {2, 3}};
    // One count per colour, indexed by the colour's number. All are zero because no flower here is
    // open.
    record.custom_level_properties.RandomFlowerColorData = std::vector<int32_t>(15, 0);
    return record;
}

// spoil makes the one change. nodeIds is compared as a list, so the order in which the nodes are
// reported counts too.
struct ProblemCase {
    std::string name;
    std::function<void(Record&)> spoil;
    ProblemKind kind;
    std::vector<int32_t> nodeIds;
};

class StageProblemsTest : public ::testing::TestWithParam<ProblemCase> {};

TEST(StageProblemsCleanTest, FindsNothingWrongWithACleanStage) {
    EXPECT_EQ(StageProblems::Find(CleanStage()), std::vector<StageProblem>{});
}

// Each fault, alone on the clean stage, is found once and names its nodes.
TEST_P(StageProblemsTest, FindsTheFaultAndItsNodes) {
    // CleanStage builds a new record on each call, so no case sees another's changes.
    Record record = CleanStage();
    GetParam().spoil(record);
    const std::vector<StageProblem> problems = StageProblems::Find(record);
    ASSERT_EQ(problems.size(), 1U) << problems.front().text;
    EXPECT_EQ(problems[0].kind, GetParam().kind);
    EXPECT_EQ(problems[0].nodeIds, GetParam().nodeIds);
    EXPECT_FALSE(problems[0].text.empty());
}

// In the overlapping case, index 2 is flower 2, because the start holds index 0. It moves from 4
// to 2.5, half a unit from flower 1 at 2 and still 3.5 from flower 3.
INSTANTIATE_TEST_SUITE_P(
    Faults, StageProblemsTest,
    ::testing::Values(
        // Through a tunnel of colours 1, 1, 1 that no channel joins to the start.
        ProblemCase{"Unreached",
                    [](Record& r) {
                        // The queue is a full triple of colour 2, so the colour counts stay right
                        // and the missing channel is the only fault.
                        r.custom_level_properties.Nodes->push_back(
                            Tunnel(201, 8, {FlowerColor::Color2, FlowerColor::Color2, FlowerColor::Color2}));
                    },
                    ProblemKind::Unreached,
                    {201}},
        ProblemCase{"ColourNotTriple",
                    [](Record& r) {
                        // A fourth flower of colour 1 breaks the triple, and all four are named,
                        // not just the one added.
                        r.custom_level_properties.Nodes->push_back(Flower(4, 8, FlowerColor::Color1));
                        // Joined to flower 3, or the new flower would be reported as unreached
                        // too.
                        r.custom_level_properties.Connections->push_back({3, 4});
                    },
                    ProblemKind::ColourNotTriple,
                    {1, 2, 3, 4}},
        // The one open flower draws colour 2 in full: a fourth flower of it.
        ProblemCase{"DrawnInFullCountsTowardsItsColour",
                    [](Record& r) {
                        auto& nodes = *r.custom_level_properties.Nodes;
                        for (const int32_t id : {4, 5, 6})
                            nodes.push_back(Flower(id, static_cast<float>(2 * id), FlowerColor::Color2));
                        // None marks an open flower. It takes the single count of colour 2 set
                        // below, making 3 + 1 = 4, yet only the three flowers with a fixed colour
                        // are named.
                        nodes.push_back(Flower(7, 14, FlowerColor::None));
                        for (const int32_t id : {4, 5, 6, 7})
                            r.custom_level_properties.Connections->push_back({301, id});
                        (*r.custom_level_properties.RandomFlowerColorData)[2] = 1;
                    },
                    ProblemKind::ColourNotTriple,
                    {4, 5, 6}},
        ProblemCase{"EmptyTunnel",
                    [](Record& r) {
                        r.custom_level_properties.Nodes->push_back(Tunnel(201, 8, {}));
                        // The channel keeps the tunnel reached, so its empty queue is the only
                        // thing wrong.
                        r.custom_level_properties.Connections->push_back({3, 201});
                    },
                    ProblemKind::EmptyTunnel,
                    {201}},
        ProblemCase{"Overlapping",
                    [](Record& r) { (*r.custom_level_properties.Nodes)[2].Position->X = 2.5f; },
                    ProblemKind::Overlapping,
                    {1, 2}},
        ProblemCase{"NoCandidate",
                    [](Record& r) {
                        auto& nodes = *r.custom_level_properties.Nodes;
                        // With all three flowers open, no fixed colour is left. Two flowers drawn
                        // as colour 4 are no triple either, but the failed draw is the only
                        // problem expected.
                        for (NodeData& node : nodes)
                            if (node.Type == NodeType::Flower)
                                node.Data = LevelEditor::FlowerNodeData{FlowerColor::None, false}.ToJson();
                        (*r.custom_level_properties.RandomFlowerColorData)[4] = 2;
                    },
                    // Two counts for three open flowers: the last in draw order finds none left.
                    ProblemKind::NoCandidate,
                    {3}}),
    [](const auto& info) { return info.param.name; });

} // namespace
