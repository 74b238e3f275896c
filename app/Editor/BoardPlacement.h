#pragma once

#include <glm/glm.hpp>

#include <optional>

namespace Engine {
class Camera;
}

namespace App::Editor {

// Where a screen point shows the board: the ray the game's picking casts from the camera through the point,
// met with the board's plane (constant world z), then snapped to a square grid in that plane unless
// snapping is off.
class BoardPlacement {
public:
    static constexpr float BOARD_DEPTH = 0.0f;
    static constexpr float DEFAULT_GRID_STEP = 0.2f;

    bool IsSnapping() const { return _snapping; }
    void SetSnapping(bool snapping) { _snapping = snapping; }
    float GridStep() const { return _gridStep; }
    // Throws std::invalid_argument unless step > 0.
    void SetGridStep(float step);

    // Through the main camera; none without one, or when the ray never meets the plane in front of it.
    std::optional<glm::vec3> BoardPointAt(glm::vec2 screenPoint) const;
    std::optional<glm::vec3> BoardPointAt(const Engine::Camera& camera, glm::vec2 screenPoint) const;
    // The point on the grid nearest to position (x and y; z is the board's), or position when not snapping.
    glm::vec3 Snap(glm::vec3 position) const;

private:
    bool _snapping = true;
    float _gridStep = DEFAULT_GRID_STEP;
};

} // namespace App::Editor
