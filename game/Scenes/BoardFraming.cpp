/*
 * Sets the camera's vertical field of view to the larger of the designed one and the one that just
 * fits the board's width.
 */
#include "Scenes/BoardFraming.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Camera.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace Game {

float BoardFraming::FieldOfViewFor(float aspect, float distance) const {
    if (aspect <= 0.0f || distance <= 0.0f)
        return fieldOfView;
    // Half the visible width is distance * aspect * tan(angle / 2), solved here for the angle. At
    // distance 10 and aspect 0.5, a half width of 3.6 needs 2 * atan(0.72), about 71.5 degrees,
    // which replaces 60.
    const float widthFit = 2.0f * glm::degrees(std::atan(halfWidth / (distance * aspect)));
    return std::max(fieldOfView, widthFit);
}

void BoardFraming::Frame() {
    if (auto* camera = GetGameObject().GetComponent<Engine::Camera>())
        camera->SetFieldOfView(
            FieldOfViewFor(Engine::Camera::Aspect(), boardDepth - GetTransform().GetPosition().z));
}

} // namespace Game
