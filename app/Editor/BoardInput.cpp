/*
 * Turns the pointer's state in each frame into edits of the stage. A press is matched against
 * nodes first, then channels, then the bare board, and the view's tool decides what it does there.
 * Pressing or placing a node also arms a drag, kept in _drag between frames, which later frames
 * feed with the pointer's position until the button is up. Changes to the stage go through
 * EditorModel and the selection lives in EditorView, so _drag is the one thing remembered here.
 */
#include "app/Editor/BoardInput.h"

#include "LevelEditor/SerializedVector3.h"
#include "app/Editor/BoardPicker.h"
#include "app/Editor/EditorModel.h"
#include "engine/Input/Input.h"
#include "engine/Input/UiHitTest.h"
#include "engine/Physics/Camera.h"

namespace App::Editor {
namespace {

// The result is a copied vector, so it stays good after an edit replaces the record that FindNode
// points into. A missing node and a node without a stored position both give none, and callers
// then do not drag.
std::optional<glm::vec3> NodePosition(const EditorModel& model, int32_t id) {
    const LevelEditor::NodeData* node = model.FindNode(id);
    if (!node || !node->Position)
        return std::nullopt;
    return LevelEditor::SerializedVector3::ToVector3(*node->Position);
}

} // namespace

void BoardInput::Frame(EditorModel& model, EditorView& view, bool imguiWantsMouse) {
    const glm::vec2 point(Engine::Input::PointerPosition());
    // The release is looked at before ImGui's claim on the mouse, so a button let go over a panel
    // still closes the gesture. While ImGui holds the mouse with the button down, the drag waits
    // and resumes from the stored press.
    if (_drag && !Engine::Input::GetPointer()) {
        EndDrag(model);
        return;
    }
    if (imguiWantsMouse)
        return;
    if (_drag) {
        FollowPointer(model, point);
        return;
    }
    // The game's own buttons (the plate's) keep their presses.
    if (Engine::Input::GetPointerDown() && !Engine::UiHitTest::IsOverUi(point))
        Press(model, view, point);
}

void BoardInput::EndDrag(EditorModel& model) {
    // BeginGesture is called only when a drag starts moving, so a press that never moved has no
    // gesture to close.
    if (_drag && _drag->moving)
        model.EndGesture();
    _drag.reset();
}

void BoardInput::Press(EditorModel& model, EditorView& view, glm::vec2 point) {
    const LevelEditor::GameController* scene = model.Scene();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!scene || !camera)
        return;
    const BoardPicker picker(*scene, *camera);
    // Nodes are asked first because channels run into their middles, and a press there is meant
    // for the node.
    if (const std::optional<int32_t> node = picker.NodeAt(point))
        PressNode(model, view, *node, point);
    else if (const std::optional<EditorView::ChannelKey> channel = picker.ChannelAt(point))
        PressChannel(model, view, *channel);
    else
        PressEmptyBoard(model, view, point);
}

void BoardInput::PressNode(EditorModel& model, EditorView& view, int32_t id, glm::vec2 point) {
    if (view.Tool() == BoardTool::Connect) {
        // Each press joins on from the node before, so a chain is pressed node by node.
        const std::optional<int32_t> from = view.SelectedNode();
        // Connect throws for a node joined to itself or a pair already joined, so both cases are
        // ruled out here and the press merely moves the selection on. Pressing 1, 2, 2, 3 gives
        // channels 1-2 and 2-3.
        if (from && *from != id && !model.AreJoined(*from, id))
            model.Connect(*from, id);
        view.SelectNode(id);
        return;
    }
    view.SelectNode(id);
    StartDrag(model, id, point);
}

void BoardInput::PressChannel(EditorModel& model, EditorView& view, EditorView::ChannelKey channel) {
    if (view.Tool() == BoardTool::Connect) {
        model.Disconnect(channel.first, channel.second);
        // The selection may name the channel just removed, so it is dropped with it.
        view.ClearSelection();
        return;
    }
    view.SelectChannel(channel);
}

void BoardInput::PressEmptyBoard(EditorModel& model, EditorView& view, glm::vec2 point) {
    if (view.Tool() != BoardTool::Place) {
        view.ClearSelection();
        return;
    }
    // A press where the camera shows no board places nothing.
    if (const std::optional<int32_t> placed = model.PlaceNodeAt(view.PlacingKind(), point)) {
        view.SelectNode(*placed);
        StartDrag(model, *placed, point);
    }
}

void BoardInput::StartDrag(const EditorModel& model, int32_t id, glm::vec2 point) {
    const std::optional<glm::vec3> position = NodePosition(model, id);
    const std::optional<glm::vec3> pressed = model.Placement().BoardPointAt(point);
    if (!position || !pressed)
        return;
    // The grab is measured from the snapped board point. With a step of 0.2, a press at x 0.57
    // reads as 0.6, so a node at 0.53 has a grab of -0.07; moving to 0.85 reads as 0.8, and 0.73
    // snaps to 0.8.
    _drag = Drag{.node = id, .pressPoint = point, .grab = *position - *pressed};
}

void BoardInput::FollowPointer(EditorModel& model, glm::vec2 point) {
    // The threshold counts only until the drag first moves the node; after that, coming back near
    // the press point still moves it.
    if (!_drag->moving && glm::distance(point, _drag->pressPoint) < DRAG_START_PIXELS)
        return;
    const std::optional<glm::vec3> pressed = model.Placement().BoardPointAt(point);
    const std::optional<glm::vec3> position = NodePosition(model, _drag->node);
    // An undo from the keyboard may have taken the node away under the pointer.
    if (!pressed || !position) {
        EndDrag(model);
        return;
    }
    const glm::vec3 target = model.Placement().Snap(*pressed + _drag->grab);
    if (target == *position)
        return;
    // The gesture opens just before the first real change, so a drag that stays within one grid
    // cell leaves the history alone.
    if (!_drag->moving) {
        model.BeginGesture();
        _drag->moving = true;
    }
    model.SetNodePosition(_drag->node, target);
}

} // namespace App::Editor
