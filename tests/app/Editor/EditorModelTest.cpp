/*
 * Checks EditorModel, which holds the edited stage, its undo history and its saved state. Two
 * tables cover single edits: accepted ones must change the stage, undo and redo exactly, and
 * refused ones must throw and leave no trace. Further tests cover gestures, the unsaved state, the
 * attached scene, which has to follow the model, and the way through Save to the stage file and
 * back. Editing works without a scene, but Save needs one attached first. Whole stages are
 * compared through Record.
 */
#include "EditorTest.h"

#include "LevelEditor/SerializedVector3.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "engine/Physics/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using App::Editor::EditorModel;
using LevelEditor::ConnectionData;
using LevelEditor::FlowerColor;
using LevelEditor::NodeType;
using LevelEditor::SerializedVector3;
using Modules::Utility::LevelSystem::LevelHelper;

using Queue = std::vector<FlowerColor>;

// Keeps the order of the stage, so a comparison also catches a node that changed its place in the
// list.
std::vector<int32_t> Ids(const EditorModel& edited) {
    std::vector<int32_t> ids;
    for (const auto& node : edited.Nodes())
        ids.push_back(node.Id);
    return ids;
}

// Keeps the order of the channels and of the two ids in each, so 301-1 and 1-301 differ here
// although the model treats them as the same channel.
std::vector<std::pair<int32_t, int32_t>> Pairs(const EditorModel& edited) {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const ConnectionData& channel : edited.Connections())
        pairs.emplace_back(channel.Id1, channel.Id2);
    return pairs;
}

// A fresh level's stage built through the model: start 301 joined to flowers 1 and 2, tunnel 201 (queue 1,
// open) and junction 101.
class EditorModelTest : public EditorTest {
protected:
    // The model hands out the ids by kind, and the later calls rely on them: 301 for the start, 1
    // and 2 for the flowers, 201 for the tunnel, 101 for the junction. The channels are added in
    // the order of the loop, which the expected lists below repeat. No scene is attached, so tests
    // that need one do that themselves.
    EditorModelTest() {
        model.NewLevel();
        model.AddNode(NodeType::Start, {0.0f, 5.0f, 0.0f});
        model.AddNode(NodeType::Flower, {-2.0f, 6.0f, 0.0f});
        model.AddNode(NodeType::Flower, {2.0f, 6.0f, 0.0f});
        model.AddNode(NodeType::Tunnel, {0.0f, 7.4f, 0.0f});
        model.InsertTunnelEntry(201, 0, FlowerColor::Color1);
        model.InsertTunnelEntry(201, 1, FlowerColor::None);
        model.AddNode(NodeType::Dummy, {0.0f, 3.0f, 0.0f});
        for (const int32_t id : {1, 2, 201, 101})
            model.Connect(301, id);
    }

    EditorModel model;
};

// One accepted edit. The name becomes part of the test's name, so it must be unique in the table
// and made of letters and digits. The edit must be a single undo step; expect looks at the stage
// after it.
struct EditCase {
    std::string name;
    std::function<void(EditorModel&)> edit;
    std::function<void(const EditorModel&)> expect;
};

class EditorEditTest : public EditorModelTest, public ::testing::WithParamInterface<EditCase> {};

// Each edit changes what it says, one undo gives back the stage as it was before, one redo the edited one.
TEST_P(EditorEditTest, AppliesUndoesAndRedoes) {
    // Records are kept as copies, so the edits that follow cannot change what they are compared
    // with.
    const EditorModel::LevelRecord before = model.Record();
    GetParam().edit(model);
    const EditorModel::LevelRecord after = model.Record();
    // Without this an edit that does nothing could pass the undo and redo comparisons.
    ASSERT_NE(after, before);
    GetParam().expect(model);
    ASSERT_TRUE(model.CanUndo());
    model.Undo();
    EXPECT_EQ(model.Record(), before);
    ASSERT_TRUE(model.CanRedo());
    model.Redo();
    EXPECT_EQ(model.Record(), after);
    EXPECT_FALSE(model.CanRedo());
}

// Every case starts from a newly built fixture stage, so the ids and lists below are those of the
// constructor plus the one edit.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditorEditTest,
    ::testing::Values(
        EditCase{"AddNode",
                 [](EditorModel& m) {
                     // Flowers 1 and 2 exist, so the next one gets 3.
                     EXPECT_EQ(m.AddNode(NodeType::Flower, {1, 1, 0}), 3);
                 },
                 [](const EditorModel& m) {
                     EXPECT_EQ(m.FindNode(3)->Position, (SerializedVector3{1, 1, 0}));
                     // A new flower starts open and with the first colour.
                     EXPECT_EQ(m.FlowerOf(3), (LevelEditor::FlowerNodeData{FlowerColor::Color1, false}));
                 }},
        EditCase{"RemoveNodeAndItsChannels", [](EditorModel& m) { m.RemoveNode(301); },
                 [](const EditorModel& m) {
                     EXPECT_EQ(Ids(m), (std::vector<int32_t>{1, 2, 201, 101}));
                     // The four channels of the stage all start at 301, so none is left without
                     // it.
                     EXPECT_TRUE(m.Connections().empty());
                 }},
        EditCase{"SetNodeIdRenamesItsChannels", [](EditorModel& m) { m.SetNodeId(1, 50); },
                 [](const EditorModel& m) {
                     // The renamed node keeps its place in the list, and its channel keeps its
                     // place too.
                     EXPECT_EQ(Ids(m), (std::vector<int32_t>{301, 50, 2, 201, 101}));
                     EXPECT_EQ(Pairs(m).front(), std::make_pair(301, 50));
                 }},
        EditCase{"SetNodeTypeGivesTheKindsPayload", [](EditorModel& m) { m.SetNodeType(2, NodeType::Dummy); },
                 [](const EditorModel& m) {
                     EXPECT_EQ(m.FindNode(2)->Type, NodeType::Dummy);
                     // The flower's colour and closed flag do not survive the change of kind: a
                     // junction's payload is an empty object.
                     EXPECT_EQ(m.FindNode(2)->Data, nlohmann::ordered_json::object());
                 }},
        EditCase{"SetNodePosition",
                 [](EditorModel& m) {
                     m.SetNodePosition(1, {0.4f, 0.6f, 0.0f});
                 },
                 [](const EditorModel& m) {
                     EXPECT_EQ(m.FindNode(1)->Position, (SerializedVector3{0.4f, 0.6f, 0}));
                 }},
        EditCase{"SetNodeRotationWraps",
                 [](EditorModel& m) {
                     m.SetNodeRotation(1, {-90.0f, 450.0f, -360.0f});
                 },
                 [](const EditorModel& m) {
                     const SerializedVector3 rotation = *m.FindNode(1)->Rotation;
                     // -90 + 360 = 270, 450 - 360 = 90 and -360 + 360 = 0.
                     EXPECT_EQ(rotation, (SerializedVector3{270, 90, 0}));
                     // -0.0 equals 0.0 in the comparison above, so the sign is checked separately;
                     // it would otherwise show up in the saved text.
                     EXPECT_FALSE(std::signbit(rotation.Z));
                 }},
        EditCase{"SetFlowerColorRandom", [](EditorModel& m) { m.SetFlowerColor(1, FlowerColor::None); },
                 [](const EditorModel& m) { EXPECT_EQ(m.FlowerOf(1).Color, FlowerColor::None); }},
        EditCase{"SetFlowerClosed", [](EditorModel& m) { m.SetFlowerClosed(2, true); },
                 [](const EditorModel& m) { EXPECT_TRUE(m.FlowerOf(2).IsClosed); }},
        EditCase{"InsertTunnelEntry",
                 [](EditorModel& m) { m.InsertTunnelEntry(201, 0, FlowerColor::Color3); },
                 [](const EditorModel& m) {
                     // Inserting at 0 pushes the two entries of the fixture back by one.
                     EXPECT_EQ(m.TunnelQueueOf(201),
                               (Queue{FlowerColor::Color3, FlowerColor::Color1, FlowerColor::None}));
                 }},
        EditCase{"RemoveTunnelEntry", [](EditorModel& m) { m.RemoveTunnelEntry(201, 0); },
                 [](const EditorModel& m) { EXPECT_EQ(m.TunnelQueueOf(201), (Queue{FlowerColor::None})); }},
        EditCase{"SetTunnelEntry", [](EditorModel& m) { m.SetTunnelEntry(201, 1, FlowerColor::Color2); },
                 [](const EditorModel& m) {
                     EXPECT_EQ(m.TunnelQueueOf(201), (Queue{FlowerColor::Color1, FlowerColor::Color2}));
                 }},
        EditCase{"MoveTunnelEntry", [](EditorModel& m) { m.MoveTunnelEntry(201, 0, 1); },
                 [](const EditorModel& m) {
                     // The entry from place 0 ends up at place 1, and the other one moves forward.
                     EXPECT_EQ(m.TunnelQueueOf(201), (Queue{FlowerColor::None, FlowerColor::Color1}));
                 }},
        EditCase{"Connect", [](EditorModel& m) { m.Connect(1, 2); },
                 [](const EditorModel& m) { EXPECT_EQ(Pairs(m).back(), std::make_pair(1, 2)); }},
        EditCase{"DisconnectEitherOrder", [](EditorModel& m) { m.Disconnect(1, 301); },
                 [](const EditorModel& m) {
                     // The channel is stored as 301-1 and named here the other way round. The
                     // remaining three keep their order.
                     EXPECT_EQ(Pairs(m),
                               (std::vector<std::pair<int32_t, int32_t>>{{301, 2}, {301, 201}, {301, 101}}));
                 }},
        EditCase{"SetDrawCount", [](EditorModel& m) { m.SetDrawCount(2, 4); },
                 [](const EditorModel& m) {
                     // The row has fifteen candidates, numbered from 0, so index 2 is the third.
                     EXPECT_EQ(m.DrawCounts(),
                               (std::vector<int32_t>{0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
                 }},
        EditCase{"SetMove", [](EditorModel& m) { m.SetMove(25); },
                 [](const EditorModel& m) { EXPECT_EQ(m.Move(), 25); }},
        EditCase{"SetTime", [](EditorModel& m) { m.SetTime(60); },
                 [](const EditorModel& m) { EXPECT_EQ(m.Time(), 60); }}),
    [](const auto& info) { return info.param.name; });

// One edit that must be refused. It needs no check of its own, since the expected outcome is the
// same for the whole table.
struct RefusedCase {
    std::string name;
    std::function<void(EditorModel&)> edit;
};

class EditorRefusedEditTest : public EditorModelTest, public ::testing::WithParamInterface<RefusedCase> {};

// An edit that does not apply throws and leaves the stage, its unsaved state and its history as they were.
TEST_P(EditorRefusedEditTest, ThrowsAndChangesNothing) {
    // Puts a known step on top of the history. If the refused edit had added one, the undo below
    // would take back that step and the move count would stay at 1.
    model.SetMove(1);
    const EditorModel::LevelRecord before = model.Record();
    // Any exception type will do; the table fixes only that the edit is refused.
    EXPECT_ANY_THROW(GetParam().edit(model));
    EXPECT_EQ(model.Record(), before);
    model.Undo();
    EXPECT_EQ(model.Move(), 0) << "the last step is still the one before the refused edit";
}

// The cases lean on the fixture. The tunnel's queue has two entries, so inserting is possible at 0
// to 2 but not at 3, and there is no entry 2 to move to. Id 2 belongs to the other flower, 1-301
// is already there as 301-1, and the last draw candidate is 14.
INSTANTIATE_TEST_SUITE_P(
    Refused, EditorRefusedEditTest,
    ::testing::Values(
        RefusedCase{"UnknownKind", [](EditorModel& m) { m.AddNode(static_cast<NodeType>(9), {}); }},
        RefusedCase{"RemoveMissingNode", [](EditorModel& m) { m.RemoveNode(999); }},
        RefusedCase{"IdTaken", [](EditorModel& m) { m.SetNodeId(1, 2); }},
        RefusedCase{"IdMinusOne", [](EditorModel& m) { m.SetNodeId(1, -1); }},
        RefusedCase{"ColourOfATunnel", [](EditorModel& m) { m.SetFlowerColor(201, FlowerColor::Color2); }},
        RefusedCase{"QueuePlacePastTheEnd",
                    [](EditorModel& m) { m.InsertTunnelEntry(201, 3, FlowerColor::Color2); }},
        RefusedCase{"QueueEntryMissing", [](EditorModel& m) { m.MoveTunnelEntry(201, 0, 2); }},
        RefusedCase{"ChannelToItself", [](EditorModel& m) { m.Connect(1, 1); }},
        RefusedCase{"ChannelInTheOtherOrder", [](EditorModel& m) { m.Connect(1, 301); }},
        RefusedCase{"ChannelToNoNode", [](EditorModel& m) { m.Connect(1, 999); }},
        RefusedCase{"DisconnectMissing", [](EditorModel& m) { m.Disconnect(1, 2); }},
        RefusedCase{"DrawCandidatePastTheRow", [](EditorModel& m) { m.SetDrawCount(15, 1); }},
        RefusedCase{"NegativeDrawCount", [](EditorModel& m) { m.SetDrawCount(0, -1); }},
        RefusedCase{"NegativeMove", [](EditorModel& m) { m.SetMove(-1); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(EditorModelTest, AGestureUndoesAsOneStepAndANewEditDropsTheRedoSteps) {
    const EditorModel::LevelRecord before = model.Record();
    // The ten moves up to EndGesture form one step and SetMove a second, so two undos must lead
    // back to the start.
    model.BeginGesture();
    for (int step = 1; step <= 10; ++step)
        model.SetNodePosition(1, {0.1f * static_cast<float>(step), 6.0f, 0.0f});
    model.EndGesture();
    model.SetMove(3);

    model.Undo();
    model.Undo();
    EXPECT_EQ(model.Record(), before);
    // This brings back the gesture only, so the SetMove step is still waiting to be redone when
    // SetTime drops it.
    model.Redo();
    model.SetTime(9);
    EXPECT_FALSE(model.CanRedo());
}

// The move count starts at 0 and each of the 150 edits changes it, so they are 150 separate steps.
// Reaching 0 again shows that none of them was dropped or merged.
TEST_F(EditorModelTest, KeepsAtLeastAHundredSteps) {
    for (int32_t move = 1; move <= 150; ++move)
        model.SetMove(move);
    for (int step = 0; step < 150; ++step) {
        ASSERT_TRUE(model.CanUndo()) << step;
        model.Undo();
    }
    EXPECT_EQ(model.Move(), 0);
}

TEST_F(EditorModelTest, IsDirtyAgainstWhatWasLastSaved) {
    model.AttachScene(OpenEditScene());
    // A new level has never been saved, so it counts as unsaved even before another edit.
    EXPECT_TRUE(model.IsDirty());
    model.Save();
    EXPECT_FALSE(model.IsDirty());
    model.SetMove(4);
    EXPECT_TRUE(model.IsDirty());
    model.SetMove(0);
    // The state is judged by the stage's content, not by the number of steps since the save.
    EXPECT_FALSE(model.IsDirty()) << "back to the saved stage by another edit";
    // Saving keeps the history. The first undo returns to 4, the second to the saved 0, and the
    // third takes back the last channel of the constructor, which leaves a stage older than the
    // saved one.
    model.Undo();
    model.Undo();
    EXPECT_FALSE(model.IsDirty());
    model.Undo();
    EXPECT_TRUE(model.IsDirty()) << "before the save";

    // Opening a stage, even the one already open, starts from the file with an empty history.
    model.OpenStage(model.Level(), model.Stage());
    EXPECT_FALSE(model.IsDirty());
    EXPECT_FALSE(model.CanUndo());
}

TEST_F(EditorModelTest, TheSceneFollowsEveryEditAndUndo) {
    LevelEditor::GameController& scene = OpenEditScene();
    // Attaching builds the stage made so far into the scene: five nodes and four channels.
    model.AttachScene(scene);
    EXPECT_EQ(scene.LevelIndex, model.Level());
    EXPECT_EQ(scene.nodes.Size(), 5U);
    EXPECT_EQ(scene.connections.Size(), 4U);

    model.SetNodePosition(2, {1.0f, 2.0f, 0.0f});
    model.RemoveNode(101);
    EXPECT_EQ(scene.GetNode(2).GetTransform().GetPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_FALSE(scene.nodes.Contains(101));
    // Node 101 had one channel, so removing it leaves three of four.
    EXPECT_EQ(scene.connections.Size(), 3U);

    // Takes back the removal only; node 2 stays where it was moved.
    model.Undo();
    EXPECT_TRUE(scene.nodes.Contains(101));
    EXPECT_EQ(scene.connections.Size(), 4U);
    EXPECT_EQ(scene.RandomColorData, model.DrawCounts());
}

TEST_F(EditorModelTest, SavesThroughTheSceneToTheStageFileAndReadsItBack) {
    // Save goes through the scene, so it is refused until one is attached.
    EXPECT_THROW(model.Save(), std::logic_error);
    model.AttachScene(OpenEditScene());
    model.SetMove(25);
    model.SetTime(90);
    // Three ways to write no rotation: a negative zero, two full turns and one full turn
    // backwards. They must reach the file as plain 0.0.
    model.SetNodeRotation(1, {-0.0f, 720.0f, -360.0f});
    model.Save();

    const std::string text = ReadFile(LevelHelper::GetStageFilePath(model.Level(), model.Stage()));
    EXPECT_EQ(text.find("-0.0"), std::string::npos) << text;
    // Matches the exact text of node 1, so the order of the keys and the decimals are part of the
    // file format checked here.
    EXPECT_NE(
        text.find(R"("Id":1,"Position":{"X":-2.0,"Y":6.0,"Z":0.0},"Rotation":{"X":0.0,"Y":0.0,"Z":0.0})"),
        std::string::npos)
        << text;
    // A finished save leaves no temporary file beside the stage.
    EXPECT_FALSE(std::filesystem::exists(
        LevelHelper::GetStageFilePath(model.Level(), model.Stage()).string() + ".tmp"));

    const EditorModel::LevelRecord saved = model.Record();
    // A second model knows the stage only from the file, so equal records show that nothing was
    // lost in writing or reading.
    EditorModel reopened;
    reopened.OpenStage(model.Level(), model.Stage());
    EXPECT_EQ(reopened.Record(), saved);
    EXPECT_EQ(reopened.Move(), 25);
    EXPECT_EQ(reopened.Time(), 90);
}

// The checks find nothing wrong with a stage that ships, and saving one unchanged rewrites none.
TEST_F(EditorTest, EveryAuthoredStageChecksCleanAndSavedUnchangedKeepsItsBytes) {
    // One model opens the stages one after another, so state left over from the stage before would
    // also show up here.
    EditorModel model;
    model.AttachScene(OpenEditScene());
    int stages = 0;
    for (const auto& level : model.Levels().Data().LevelsInfo)
        for (int32_t stage = 1; stage <= level.StageCount; ++stage) {
            SCOPED_TRACE("level " + std::to_string(level.LevelIndex) + " stage " + std::to_string(stage));
            const auto file = LevelHelper::GetStageFilePath(level.LevelIndex, stage);
            // Read before the stage is opened and saved, since Save writes to the same file.
            const std::string authored = ReadFile(file);
            model.OpenStage(level.LevelIndex, stage);
            const std::vector<App::Editor::StageProblem> problems = model.LatestCheck().problems;
            // The streamed text is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front().text;
            model.Save();
            EXPECT_EQ(ReadFile(file), authored);
            ++stages;
        }
    // Guards against a level list that is empty or cut short, with which the loops would pass
    // without checking much.
    EXPECT_GT(stages, 20);
}

TEST_F(EditorModelTest, PlacesAndMovesNodesWhereTheScreenShowsTheBoard) {
    model.AttachScene(OpenEditScene());
    const Engine::Camera& camera = *Engine::Camera::Main();
    // Projects a world point that is off the grid, so the snapped result differs from where the
    // pointer was.
    const glm::vec2 point(camera.WorldToScreenPoint({1.33f, 2.71f, 0.0f}));

    const std::optional<int32_t> id = model.PlaceNodeAt(NodeType::Flower, point);
    ASSERT_EQ(id, 3);
    // Snapping is on unless switched off: 1.33 and 2.71 go to 1.4 and 2.8, the nearest multiples
    // of 0.2.
    EXPECT_EQ(model.FindNode(3)->Position, (SerializedVector3{1.4f, 2.8f, 0.0f}));
    EXPECT_EQ(model.Scene()->GetNode(3).GetTransform().GetPosition(), glm::vec3(1.4f, 2.8f, 0.0f));

    // Without snapping the node has to land under the pointer itself. The tolerance covers the
    // rounding on the way to the screen and back, while the depth is not computed from the pointer
    // and must be exactly 0.
    model.Placement().SetSnapping(false);
    ASSERT_TRUE(model.MoveNodeTo(3, glm::vec2(camera.WorldToScreenPoint({-0.5f, 4.25f, 0.0f}))));
    const SerializedVector3 moved = *model.FindNode(3)->Position;
    EXPECT_NEAR(moved.X, -0.5f, 1e-3f);
    EXPECT_NEAR(moved.Y, 4.25f, 1e-3f);
    EXPECT_EQ(moved.Z, 0.0f);
}

} // namespace
