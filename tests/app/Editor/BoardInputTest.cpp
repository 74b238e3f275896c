/*
 * Drives BoardInput with queued pointer events and checks what reaches the view (tool, picked node
 * or channel) and the model (nodes, channels, undo history). Tests aim at world positions, which
 * are projected through the main camera, so no pixel coordinates are written down. An event is
 * queued first, then the engine steps a frame, then the board takes its turn with the same model
 * and view. The nodes are addressed by their ids in the ring stage.
 */
#include "app/Editor/BoardInput.h"

#include "LevelEditor/GameController.h"
#include "LevelEditor/SerializedVector3.h"
#include "app/Editor/EditorModel.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/SceneManager.h"
#include "engine/Input/Input.h"
#include "engine/Physics/Camera.h"
#include "support/GameTest.h"
#include "support/ResourceFolder.h"
#include "support/RingStage.h"

#include <gtest/gtest.h>

namespace {

using App::Editor::BoardTool;
using LevelEditor::NodeType;

// The ring stage in edit mode, as level 1's first stage of a copy of the shipped resources.
class BoardInputTest : public GameTest {
protected:
    // The body runs after the members are built, so the ring stage is already in the resource
    // copy. Playing is switched off before the scene loads, and the controller can only be looked
    // up and attached once the scene is there.
    BoardInputTest() {
        Engine::Application::SetIsPlaying(false);
        Engine::SceneManager::LoadSceneNow(Game::PLAY_SCENE);
        StepFrames(1);
        model.AttachScene(*Engine::FindFirstObjectOfType<LevelEditor::GameController>());
    }

    // Reads the model, not the scene object. The id must belong to a node that has a position,
    // since both results are dereferenced.
    glm::vec3 PositionOf(int32_t id) const {
        return LevelEditor::SerializedVector3::ToVector3(*model.FindNode(id)->Position);
    }
    // Keeps x and y of the projected point. It needs the main camera, so it works only once the
    // scene is loaded.
    static glm::vec2 OnScreen(glm::vec3 world) {
        return glm::vec2(Engine::Camera::Main()->WorldToScreenPoint(world));
    }

    // One engine frame with the pointer's events, then the board's turn, as the editor's frame gives it.
    void Frame(bool imguiWantsMouse = false) {
        // The engine steps before the board, so an event queued by the caller is part of the frame
        // the board handles.
        StepFrames(1);
        board.Frame(model, view, imguiWantsMouse);
    }
    void Press(glm::vec2 point, bool imguiWantsMouse = false) {
        Engine::Input::QueuePointerDown(point);
        Frame(imguiWantsMouse);
    }
    void Release(glm::vec2 point) {
        Engine::Input::QueuePointerUp(point);
        Frame();
    }
    // Press and release take a frame each, so a click spans two board frames.
    void Click(glm::vec2 point) {
        Press(point);
        Release(point);
    }
    // The button stays as it was: after a Press this is a drag.
    void DragTo(glm::vec2 point) {
        Engine::Input::QueuePointerMove(point);
        Frame();
    }

    // Members are built in the order they are declared, so the copy and the replaced stage have to
    // stay above the model.
    ResourceFolder resources{ResourceFolder::Start::ShippedCopy};
    // Before the model opens it.
    const bool ringWritten = resources.Replace("MainLevels/Levels/Level1-1", RING_STAGE);
    App::Editor::EditorModel model;
    App::Editor::EditorView view;
    App::Editor::BoardInput board;
};

TEST_F(BoardInputTest, APressPicksTheNodeOrChannelUnderItAndEmptyBoardDropsThePick) {
    Click(OnScreen(PositionOf(1)));
    EXPECT_EQ(view.SelectedNode(), 1);
    // Half way from the start to flower 4, on the channel between them.
    Click(OnScreen(0.5f * (PositionOf(301) + PositionOf(4))));
    EXPECT_EQ(view.SelectedChannel(), std::make_pair(301, 4));
    // Picking a channel drops the picked node, so the two are not selected together.
    EXPECT_FALSE(view.SelectedNode());
    // 1.2 units beside the start node there is only empty board.
    Click(OnScreen(PositionOf(301) + glm::vec3(1.2f, 0.0f, 0.0f)));
    EXPECT_FALSE(view.SelectedNode());
    EXPECT_FALSE(view.SelectedChannel());
    EXPECT_FALSE(model.IsDirty()) << "picking edits nothing";
}

TEST_F(BoardInputTest, NothingStartsWhileImGuiWantsTheMouse) {
    Press(OnScreen(PositionOf(1)), true);
    EXPECT_FALSE(view.SelectedNode());
    view.ChoosePlacingKind(NodeType::Dummy);
    Press(OnScreen(glm::vec3(1.0f, 1.0f, 0.0f)), true);
    // The ring stage has seven nodes, so the press placed nothing.
    EXPECT_EQ(model.Nodes().size(), 7u);
}

TEST_F(BoardInputTest, ADraggedNodeFollowsThePointerAndUndoesInOneStep) {
    const glm::vec3 start = PositionOf(3);
    Press(OnScreen(start));
    // Below the drag threshold a held press moves nothing.
    DragTo(OnScreen(start) + glm::vec2(2.0f, 0.0f));
    EXPECT_EQ(PositionOf(3), start);
    // Three moves under one press: if they were recorded separately, the single undo below would
    // stop at 0.8 instead of the start.
    for (float x : {0.4f, 0.8f, 1.2f})
        DragTo(OnScreen(start + glm::vec3(x, 0.0f, 0.0f)));
    Release(OnScreen(start + glm::vec3(1.2f, 0.0f, 0.0f)));
    EXPECT_NEAR(PositionOf(3).x, start.x + 1.2f, 0.11f) << "on the grid, near the pointer";
    EXPECT_NEAR(PositionOf(3).y, start.y, 0.11f);
    model.Undo();
    EXPECT_EQ(PositionOf(3), start);
    // The short move below the threshold left no step of its own either.
    EXPECT_FALSE(model.CanUndo());
}

TEST_F(BoardInputTest, ThePlaceToolPutsTheChosenKindWhereTheBoardIsPressed) {
    view.ChoosePlacingKind(NodeType::Tunnel);
    const glm::vec3 spot(1.0f, 1.0f, 0.0f);
    Click(OnScreen(spot));
    ASSERT_TRUE(view.SelectedNode());
    const LevelEditor::NodeData* placed = model.FindNode(*view.SelectedNode());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Type, NodeType::Tunnel);
    // The spot may be shifted by snapping, hence a tolerance on the distance instead of equality.
    EXPECT_NEAR(glm::distance(PositionOf(placed->Id), spot), 0.0f, 0.15f);
    // A press on a node picks it rather than placing on top of it.
    Click(OnScreen(PositionOf(2)));
    EXPECT_EQ(view.SelectedNode(), 2);
    // Seven ring nodes and the tunnel; the second click added none.
    EXPECT_EQ(model.Nodes().size(), 8u);
}

TEST_F(BoardInputTest, TheConnectToolJoinsEachPressedNodeToTheOneBeforeAndRemovesAPressedChannel) {
    view.SetTool(BoardTool::Connect);
    Click(OnScreen(PositionOf(1)));
    Click(OnScreen(PositionOf(2)));
    Click(OnScreen(PositionOf(3)));
    // Already joined: nothing more.
    Click(OnScreen(PositionOf(2)));
    // The ring has six channels, so the new ones are at 6 and 7. The first click only sets where
    // the next channel starts; the last one asks for 3 to 2, which exists as 2 to 3.
    const auto& channels = model.Connections();
    ASSERT_EQ(channels.size(), 8u);
    EXPECT_EQ(channels[6], (LevelEditor::ConnectionData{1, 2}));
    EXPECT_EQ(channels[7], (LevelEditor::ConnectionData{2, 3}));
    // With this tool a press on a channel removes it instead of picking it: 8 become 7.
    Click(OnScreen(0.5f * (PositionOf(301) + PositionOf(6))));
    EXPECT_EQ(model.Connections().size(), 7u);
    EXPECT_FALSE(view.SelectedChannel());
}

} // namespace
