#pragma once

#include "app/Editor/EditorView.h"

#include <glm/glm.hpp>

namespace Engine {
class Camera;
}

namespace LevelEditor {
class GameController;
}

namespace App::Editor {

// The pick drawn over the board, under the editor's windows: a ring round the picked node, whatever its
// kind and wherever meshes stand in front of it, and a band along the picked channel. Drawn into ImGui's
// background, so it shows in every frame the editor's windows do.
class SelectionOutline {
public:
    static constexpr glm::vec4 COLOR{1.0f, 0.85f, 0.1f, 1.0f};
    // ImGui units (window points).
    static constexpr float THICKNESS = 3.0f;

    // Inside the ImGui frame. A pick whose node or channel the board does not hold draws nothing.
    static void Draw(const EditorView& view, const LevelEditor::GameController& board,
                     const Engine::Camera& camera);
};

} // namespace App::Editor
