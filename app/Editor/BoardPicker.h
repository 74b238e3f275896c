#pragma once

#include "app/Editor/EditorView.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>

namespace Engine {
class Camera;
}

namespace LevelEditor {
class GameController;
}

namespace App::Editor {

// What a designer presses on the board: the pointer's ray from the camera, as the game's own picking
// casts it, met with the plane each node stands in. Markers and junctions have no collider to hit, so
// reach is measured on the board rather than against colliders.
class BoardPicker {
public:
    // World units from a node's middle, about the half width of a flower.
    static constexpr float NODE_REACH = 0.6f;
    // World units from a channel's line.
    static constexpr float CHANNEL_REACH = 0.25f;

    BoardPicker(const LevelEditor::GameController& controller, const Engine::Camera& camera)
        : _controller(controller), _camera(camera) {}

    // The node nearest the screen point (pixels, y up) within reach; the later in the stage on a tie.
    std::optional<int32_t> NodeAt(glm::vec2 screenPoint) const;
    // The channel nearest the screen point within reach, away from the nodes at its ends.
    std::optional<EditorView::ChannelKey> ChannelAt(glm::vec2 screenPoint) const;

private:
    // Where the pointer's ray meets the plane z = height; none when it runs parallel or away.
    std::optional<glm::vec3> OnPlane(glm::vec2 screenPoint, float height) const;

    const LevelEditor::GameController& _controller;
    const Engine::Camera& _camera;
};

} // namespace App::Editor
