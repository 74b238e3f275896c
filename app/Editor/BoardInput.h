#pragma once

#include "app/Editor/EditorView.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>

namespace App::Editor {

class EditorModel;

// The designer's presses on the board, read from the engine's pointer: a press picks, places or connects as
// the view's tool says, and a node held down follows the pointer over the board, one undoable step from
// press to release.
class BoardInput {
public:
    // Pixels the pointer moves before a held node follows it, so a press that only picks moves nothing.
    static constexpr float DRAG_START_PIXELS = 4.0f;

    // This frame's pointer on the board. While ImGui wants the mouse nothing new starts; a drag under way
    // still ends with the button.
    void Frame(EditorModel& model, EditorView& view, bool imguiWantsMouse);
    // Ends a drag under way as one step, as a release would (a play-test starting under it).
    void EndDrag(EditorModel& model);

private:
    struct Drag {
        int32_t node = 0;
        glm::vec2 pressPoint{0.0f};
        // From the board point under the pointer to the node, so the node keeps its place under it.
        glm::vec3 grab{0.0f};
        bool moving = false;
    };

    void Press(EditorModel& model, EditorView& view, glm::vec2 point);
    void PressNode(EditorModel& model, EditorView& view, int32_t id, glm::vec2 point);
    void PressChannel(EditorModel& model, EditorView& view, EditorView::ChannelKey channel);
    void PressEmptyBoard(EditorModel& model, EditorView& view, glm::vec2 point);
    void StartDrag(const EditorModel& model, int32_t id, glm::vec2 point);
    void FollowPointer(EditorModel& model, glm::vec2 point);

    std::optional<Drag> _drag;
};

} // namespace App::Editor
