/*
 * Exercises the graph of nodes and channels behind a stage, both in play and in the level editor.
 * Each test writes a stage file and then starts the controller over it with Play or Edit. The play
 * tests advance the clock with Wait and look shortly before and shortly after water should arrive.
 * The editor tests change nodes and channels by hand and compare ids, ordered keys and the child
 * count of LevelParent; the saving tests read the written file back.
 */
#include "GameControllerTest.h"

#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "engine/Core/Transform.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

namespace {

using LevelEditor::Flower;
using LevelEditor::NodeBase;
using LevelEditor::Tunnel;
using ::testing::ElementsAre;
using Key = LevelEditor::GameController::ConnectionKey;

// Ids come in the container's own iteration order and are not sorted, so an ElementsAre over them
// checks the order as well as the set.
std::vector<int32_t> NodeIds(const LevelEditor::GameController& controller) {
    std::vector<int32_t> ids;
    for (const auto& [id, node] : controller.nodes)
        ids.push_back(id);
    return ids;
}

class GameControllerGraphTest : public GameControllerTest {
protected:
    // S (301) feeds A (1) and B (2), A feeds C (3); D (4) has no channel.
    static Stage TwoBranches() {
        // {301, 1} names the start first and {2, 301} names it second, so both orders are covered:
        // water must leave the start whichever end of the pair it is.
        return {{Node(NodeType::Start, 301), FlowerAt(1, A), FlowerAt(2, B), FlowerAt(3, C), FlowerAt(4, D)},
                {{301, 1}, {2, 301}, {1, 3}}};
    }
    static std::string SavedText(int level, int stage) {
        std::ifstream in(Modules::Utility::LevelSystem::LevelHelper::GetStageFilePath(level, stage),
                         std::ios::binary);
        // The iterator pair reads to the end of the stream. A file that did not open gives an
        // empty string, on which the parse in Saved throws.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static GameController::LevelRecord Saved(int level, int stage) {
        return GameController::LevelRecord::FromJson(nlohmann::ordered_json::parse(SavedText(level, stage)));
    }
    // Both conditions are needed: a node is unblocked as soon as it touches the start, but its
    // flower opens later.
    static bool IsOpen(int32_t id) {
        return !NodeOf<NodeBase>(id).IsBlocked && NodeOf<Flower>(id).IsOpened();
    }
};

TEST_F(GameControllerGraphTest, WaterFromTheStartOpensItsNeighboursOnArrivalAndATakenFlowerSendsItOn) {
    WriteStage(1, 1, TwoBranches());
    GameController& controller = Play();
    EXPECT_FALSE(NodeOf<NodeBase>(1).IsBlocked);
    EXPECT_FALSE(NodeOf<NodeBase>(2).IsBlocked);
    EXPECT_TRUE(NodeOf<NodeBase>(3).IsBlocked);
    EXPECT_TRUE(NodeOf<NodeBase>(4).IsBlocked);
    EXPECT_FALSE(NodeOf<NodeBase>(301).IsBlocked) << "its own channels touch a start node";

    // The two waits straddle the arrival: one step short of a full fill the flower is still shut,
    // one step past it both flowers are open. Channel {1, 3} stays empty until the tap on flower
    // 1.
    Wait(FILL_SECONDS - STEP);
    EXPECT_FALSE(NodeOf<Flower>(1).IsOpened()) << "open only when the water arrives";
    Wait(2 * STEP);
    EXPECT_TRUE(IsOpen(1));
    EXPECT_TRUE(IsOpen(2));
    EXPECT_FALSE(controller.connections.At({1, 3})->IsFilled());

    Tap(1);
    EXPECT_TRUE(Logged("1"));
    Wait(FILL_SECONDS - STEP);
    EXPECT_TRUE(NodeOf<NodeBase>(3).IsBlocked);
    Wait(2 * STEP);
    EXPECT_TRUE(IsOpen(3));
    Wait(1.0f);
    EXPECT_TRUE(NodeOf<NodeBase>(4).IsBlocked) << "a node without channels stays blocked";
}

TEST_F(GameControllerGraphTest, AJunctionPassesTheWaterOnAtOnce) {
    WriteStage(
        1, 1,
        {{Node(NodeType::Start, 301), Node(NodeType::Dummy, 101), FlowerAt(1, A)}, {{301, 101}, {101, 1}}});
    Play();
    EXPECT_TRUE(NodeOf<NodeBase>(1).IsBlocked);
    // The waits add up around two fills: the checks stand at one fill plus a step, two fills less
    // a step, and two fills plus two steps. A junction that waited for a tap would leave flower 1
    // shut at the last one.
    Wait(FILL_SECONDS + STEP);
    EXPECT_TRUE(NodeOf<NodeBase>(1).IsBlocked) << "the second channel has only just started";
    Wait(FILL_SECONDS - 2 * STEP);
    EXPECT_TRUE(NodeOf<NodeBase>(1).IsBlocked);
    Wait(3 * STEP);
    EXPECT_TRUE(IsOpen(1));
}

TEST_F(GameControllerGraphTest, ATunnelOpensItsNeighboursOnlyWithItsLastFlower) {
    WriteStage(1, 1,
               {{Node(NodeType::Start, 301), TunnelAt(201, {A, B}), FlowerAt(1, C)}, {{301, 201}, {201, 1}}});
    GameController& controller = Play();
    Wait(FILL_SECONDS + STEP);
    Tap(201);
    EXPECT_FALSE(Logged("201"));
    // This is longer than a whole fill, so channel {201, 1} would be full by now if the first tap
    // had started it. It also gives the tunnel time to bring up its second flower.
    Wait(FILL_SECONDS + 3 * Tunnel::NEXT_FLOWER_OPEN_DELAY);
    EXPECT_TRUE(NodeOf<NodeBase>(1).IsBlocked);
    EXPECT_FALSE(controller.connections.At({201, 1})->IsFilled());

    Tap(201);
    EXPECT_TRUE(Logged("201"));
    Wait(FILL_SECONDS + STEP);
    EXPECT_TRUE(IsOpen(1));
    EXPECT_EQ(controller.TunnelMoveCount(), 2);
}

TEST_F(GameControllerGraphTest, IdsAreGivenByKindAndFileIdsOfMinusOneTakeTheFirstFreeOne) {
    WriteStage(1, 1,
               {{FlowerAt(1, A), FlowerAt(-1, A), TunnelAt(202, {A}), TunnelAt(-1, {A}),
                 Node(NodeType::Start, -1), FlowerAt(-1, A)},
                {}});
    GameController& controller = Edit(1, 1);
    // Each -1 takes the lowest free id of its kind as the file is read: the second flower gets 2
    // after 1, the second tunnel gets 201 because only 202 is taken, the start gets 301 and the
    // last flower 3.
    EXPECT_THAT(NodeIds(controller), ElementsAre(1, 2, 202, 201, 301, 3));
    EXPECT_EQ(controller.GetFirstAvailableIdFromType(NodeType::Tunnel), 203);
    EXPECT_EQ(controller.GetFirstAvailableIdFromType(NodeType::Dummy), 101);
    EXPECT_EQ(controller.GetFirstAvailableIdFromType(NodeType::Start), 302);
    EXPECT_EQ(controller.GetFirstAvailableIdFromType(static_cast<NodeType>(7)), 0) << "no kind: from 0";

    // With 201 and 202 present, 98 more tunnels fill 203 to 300. The search then answers 1, an id
    // outside the tunnel range.
    for (int32_t id = 203; id <= 300; ++id)
        controller.AddNode(NodeType::Tunnel, -1, {}, {}, std::nullopt);
    EXPECT_TRUE(controller.nodes.Contains(300));
    EXPECT_EQ(controller.GetFirstAvailableIdFromType(NodeType::Tunnel), 1) << "all of 201-300 taken";
    EXPECT_EQ(controller.GetNode(300).Data, nlohmann::ordered_json::object()) << "no data is {}";
}

TEST_F(GameControllerGraphTest, AddNodeRefusesATakenIdAfterMakingItsObjectAndAKindWithoutTemplate) {
    WriteStage(1, 1, {{FlowerAt(1, A)}, {}});
    GameController& controller = Edit(1, 1);
    // Taken after loading, so the differences below are the objects the refused calls leave
    // behind: one for the taken id, which is refused after its object is made, and none for the
    // kind without a template.
    const size_t children = controller.LevelParent->GetChildCount();
    EXPECT_THROW(controller.AddNode(NodeType::Start, 1, {}, {}, std::nullopt), std::invalid_argument);
    EXPECT_EQ(controller.LevelParent->GetChildCount(), children + 1);
    EXPECT_EQ(controller.GetNode(1).Type, NodeType::Flower);
    EXPECT_THROW(controller.AddNode(static_cast<NodeType>(4), 5, {}, {}, std::nullopt),
                 std::invalid_argument);
    EXPECT_EQ(controller.LevelParent->GetChildCount(), children + 1);
    EXPECT_THROW(controller.GetNode(5), std::out_of_range);
}

TEST_F(GameControllerGraphTest, ChannelsAreOrderedPairsAddedAndRemovedByIdsOrTheEditorsInputs) {
    WriteStage(1, 1, {{FlowerAt(1, A), FlowerAt(2, A), Node(NodeType::Dummy, 101)}, {{1, 2}}});
    GameController& controller = Edit(1, 1);
    controller.ConnectNodes(2, 1);
    controller.ConnectionId1 = 101;
    controller.ConnectionId2 = 2;
    // An id of -1 is replaced by the matching editor input, so this call adds {101, 2}; the
    // removal by -1 below uses the same inputs.
    controller.ConnectNodes(-1, -1);
    EXPECT_THAT(controller.connections.Keys(), ElementsAre(Key{1, 2}, Key{2, 1}, Key{101, 2}));
    // All three channels touch node 2 at one end or the other, so this lookup ignores the
    // direction that the keys keep.
    EXPECT_THAT(controller.GetConnections(2), ::testing::SizeIs(3));
    EXPECT_THROW(controller.ConnectNodes(1, 2), std::invalid_argument);
    EXPECT_THROW(controller.ConnectNodes(1, 9), std::out_of_range);

    const size_t children = controller.LevelParent->GetChildCount();
    EXPECT_THROW(controller.RemoveConnection(2, 101), std::out_of_range) << "only in the order given";
    EXPECT_EQ(controller.connections.Size(), 3u);
    controller.RemoveConnection(-1, -1);
    EXPECT_THAT(controller.connections.Keys(), ElementsAre(Key{1, 2}, Key{2, 1}));
    EXPECT_EQ(controller.LevelParent->GetChildCount(), children - 1) << "its object is gone at once";

    controller.RemoveAllConnections();
    EXPECT_TRUE(controller.connections.Empty());
    // Each node and each channel is one child. The count was taken at three of each, 6 in all; one
    // channel went above and two go here, which leaves the 3 nodes.
    EXPECT_EQ(controller.LevelParent->GetChildCount(), children - 3)
        << "the channels' objects go, the nodes stay";
    EXPECT_EQ(controller.nodes.Size(), 3u);
}

TEST_F(GameControllerGraphTest, RemovingANodeTakesItsChannelsWithItAndKeepsTheRest) {
    WriteStage(1, 1,
               {{FlowerAt(1, A), FlowerAt(2, A), FlowerAt(3, A), FlowerAt(4, A)},
                {{1, 2}, {3, 2}, {3, 4}, {2, 4}, {1, 4}}});
    GameController& controller = Edit(1, 1);
    controller.RemoveNodeId = 2;
    // A channel goes if node 2 is at either end: {1, 2}, {3, 2} and {2, 4} are dropped. Three
    // nodes and two channels make the 5 children.
    controller.RemoveNode();
    EXPECT_THAT(NodeIds(controller), ElementsAre(1, 3, 4));
    EXPECT_THAT(controller.connections.Keys(), ElementsAre(Key{3, 4}, Key{1, 4}));
    EXPECT_EQ(controller.LevelParent->GetChildCount(), 5u);

    controller.RemoveNodeId = 2;
    EXPECT_THROW(controller.RemoveNode(), std::out_of_range);
    EXPECT_EQ(controller.LevelParent->GetChildCount(), 5u);
}

TEST_F(GameControllerGraphTest, ResetEmptiesTheStageAtOnceAndTheTopNodeHeightStartsFarBelow) {
    WriteStage(
        1, 1,
        {{FlowerAt(1, A, {0.0f, 3.5f, 0.0f}), FlowerAt(2, A, {0.0f, -2.0f, 0.0f})}, {{1, 2}}, std::nullopt});
    GameController& controller = Edit(1, 1);
    // The height is the largest y among the nodes, here the larger of 3.5 and -2. An empty stage
    // gives EMPTY_STAGE_TOP instead.
    EXPECT_FLOAT_EQ(controller.GetTopNodeYPos(), 3.5f);
    EXPECT_EQ(controller.RandomColorData, std::vector<int32_t>(15, 0)) << "a null list gives 15 zeros";
    // A count other than zero is set first, otherwise the zeros after the reset would prove
    // nothing.
    controller.RandomColorData[3] = 2;

    controller.ResetEditor();
    EXPECT_EQ(controller.LevelParent->GetChildCount(), 0u);
    EXPECT_TRUE(controller.nodes.Empty());
    EXPECT_TRUE(controller.connections.Empty());
    EXPECT_EQ(controller.RandomColorData, std::vector<int32_t>(15, 0));
    EXPECT_FLOAT_EQ(controller.GetTopNodeYPos(), GameController::EMPTY_STAGE_TOP);
}

TEST_F(GameControllerGraphTest, SavingRightAfterLoadingWritesTheStageBackInItsOrderWithAnglesBelow360) {
    // Two angles lie outside 0 to 360: the flower's Z of -90 must come back as 270, and the
    // junction's Y of 450 as 90.
    const Stage stage{{Node(NodeType::Flower, 5, {1.5f, 2.25f, -3.0f},
                            LevelEditor::FlowerNodeData{C, true}.ToJson(), {0.0f, 0.0f, -90.0f}),
                       Node(NodeType::Start, 301, {-1.0f, 0.0f, 0.0f}),
                       Node(NodeType::Dummy, 101, {0.0f, 1.0f, 0.0f}, nlohmann::ordered_json::object(),
                            {10.0f, 450.0f, 0.0f}),
                       TunnelAt(201, {A, FlowerColor::None}, {2.0f, 0.0f, 0.0f})},
                      {{301, 5}, {5, 101}, {201, 101}},
                      std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}};
    WriteStage(3, 2, stage);
    Edit(3, 2).SaveLevel();

    const auto file = Modules::Utility::LevelSystem::LevelHelper::GetStageFilePath(3, 2);
    ASSERT_EQ(file, project.Path() / "GamePlay" / "Resources" / "MainLevels" / "Levels" / "Level3-2.json");
    EXPECT_THAT(SavedText(3, 2),
                ::testing::StartsWith(R"({"Index":3,"Type":0,"width":0,"height":0,"tiles":null,)"));
    const auto saved = Saved(3, 2);
    const auto& properties = saved.custom_level_properties;
    EXPECT_EQ(properties.Connections, stage.connections);
    EXPECT_EQ(properties.RandomFlowerColorData, stage.counts);
    EXPECT_EQ(properties.Move, 0);
    ASSERT_EQ(properties.Nodes->size(), stage.nodes.size());
    for (size_t index = 0; index < stage.nodes.size(); ++index) {
        const NodeData& written = (*properties.Nodes)[index];
        const NodeData& original = stage.nodes[index];
        SCOPED_TRACE(original.Id);
        EXPECT_EQ(written.Type, original.Type);
        EXPECT_EQ(written.Id, original.Id);
        EXPECT_EQ(written.Position, original.Position);
        EXPECT_EQ(written.Data, original.Data);
        const glm::vec3 angles = LevelEditor::SerializedVector3::ToVector3(*written.Rotation);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(angles[axis], 0.0f);
            EXPECT_LT(angles[axis], 360.0f);
        }
        const glm::quat turn = Engine::Transform::EulerToQuat(angles);
        const glm::quat expected =
            Engine::Transform::EulerToQuat(LevelEditor::SerializedVector3::ToVector3(*original.Rotation));
        // Different angles can mean the same turn, so the rotations are compared as quaternions. A
        // quaternion and its negative are also the same turn, hence the absolute value: a dot
        // product near 1 or near -1 passes.
        EXPECT_NEAR(std::abs(glm::dot(turn, expected)), 1.0f, 1e-5f);
    }
    EXPECT_NEAR((*properties.Nodes)[0].Rotation->Z, 270.0f, 1e-3f);
    EXPECT_NEAR((*properties.Nodes)[2].Rotation->Y, 90.0f, 1e-3f);
}

TEST_F(GameControllerGraphTest, AStageWithoutDrawCountsIsSavedWithFifteenZeros) {
    WriteStage(2, 1, {{FlowerAt(1, A)}, {}, std::nullopt});
    Edit(2, 1).SaveLevel();
    // Loading turns the null list into 15 zeros and saving writes what the editor holds, so a null
    // does not survive the round trip.
    EXPECT_EQ(Saved(2, 1).custom_level_properties.RandomFlowerColorData, std::vector<int32_t>(15, 0));
}

} // namespace

// The editor's stage in hand builds as its file would, and its move and time limits survive the save.
TEST_F(GameControllerGraphTest, ARecordInHandLoadsAsItsFileAndKeepsItsLimitsWhenSaved) {
    // The file holds only flower 1, so the keys 301 and 7 below show that loading the record
    // replaces the stage instead of adding to it.
    WriteStage(2, 1, {{FlowerAt(1, A)}, {}});
    GameController& controller = Edit(2, 1);
    GameController::LevelRecord record;
    record.Index = 2;
    record.custom_level_properties.Nodes =
        std::vector<NodeData>{Node(NodeType::Start, 301), FlowerAt(7, B, {1.0f, 2.0f, 0.0f})};
    record.custom_level_properties.Connections = std::vector<LevelEditor::ConnectionData>{{301, 7}};
    record.custom_level_properties.RandomFlowerColorData = std::vector<int32_t>{0, 0, 3};
    record.custom_level_properties.Move = 25;
    record.custom_level_properties.Time = 90;

    controller.LoadLevelRecord(record);
    EXPECT_EQ(controller.nodes.Keys(), (std::vector<int32_t>{301, 7}));
    EXPECT_EQ(controller.connections.Size(), 1u);
    EXPECT_EQ(controller.RandomColorData, (std::vector<int32_t>{0, 0, 3}));
    EXPECT_EQ(controller.GetNode(7).GetTransform().GetPosition(), glm::vec3(1.0f, 2.0f, 0.0f));

    // Level 2 stage 1 is still the stage being edited, so this overwrites the file written at the
    // start, which is then read back.
    controller.SaveLevel();
    const GameController::LevelRecord saved = Saved(2, 1);
    EXPECT_EQ(saved.custom_level_properties.Nodes, record.custom_level_properties.Nodes);
    EXPECT_EQ(saved.custom_level_properties.Move, 25);
    EXPECT_EQ(saved.custom_level_properties.Time, 90);
}
