#include "app/Editor/BoardPlacement.h"

#include "engine/Physics/Camera.h"

#include <cmath>
#include <stdexcept>

namespace App::Editor {

void BoardPlacement::SetGridStep(float step) {
    if (!(step > 0.0f))
        throw std::invalid_argument("A grid step must be above 0");
    _gridStep = step;
}

std::optional<glm::vec3> BoardPlacement::BoardPointAt(glm::vec2 screenPoint) const {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return std::nullopt;
    return BoardPointAt(*camera, screenPoint);
}

std::optional<glm::vec3> BoardPlacement::BoardPointAt(const Engine::Camera& camera,
                                                      glm::vec2 screenPoint) const {
    const Engine::Ray ray = camera.ScreenPointToRay(glm::vec3(screenPoint, 0.0f));
    // A ray along the plane never meets it; one that meets it behind its start shows no board.
    if (std::abs(ray.direction.z) < 1e-6f)
        return std::nullopt;
    const float distance = (BOARD_DEPTH - ray.origin.z) / ray.direction.z;
    if (distance < 0.0f)
        return std::nullopt;
    return Snap(ray.GetPoint(distance));
}

glm::vec3 BoardPlacement::Snap(glm::vec3 position) const {
    if (!_snapping)
        return {position.x, position.y, BOARD_DEPTH};
    // In double, so a grid point is the float nearest to it and is written as short a text as the step; + 0
    // turns the -0 that rounding gives just left of the origin into a plain 0.
    const auto onGrid = [step = double{_gridStep}](float value) {
        return static_cast<float>(std::round(value / step) * step + 0.0);
    };
    return {onGrid(position.x), onGrid(position.y), BOARD_DEPTH};
}

} // namespace App::Editor
