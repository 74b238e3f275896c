/*
 * Converts between world space and screen pixels from the object's position and rotation, the lens
 * settings and the current Screen size. Picking runs from pixel to normalised coordinates to a
 * world ray, while placement runs through the view and projection matrices to pixels. Nothing is
 * cached, so a moved object or resized screen shows in the next call.
 */
#include "engine/Physics/Camera.h"

#include "engine/Core/Lifecycle.h"
#include "engine/Core/Transform.h"
#include "engine/Input/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace Engine {

float Camera::Aspect() {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // The conjugate of a unit quaternion is its inverse, so this undoes the translation first and
    // the rotation second.
    return glm::mat4_cast(glm::conjugate(transform.GetRotation())) *
           glm::translate(glm::mat4(1.0f), -transform.GetPosition());
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (_orthographic) {
        const float halfWidth = _orthographicSize * Aspect();
        return glm::orthoLH_NO(-halfWidth, halfWidth, -_orthographicSize, _orthographicSize, _near, _far);
    }
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), Aspect(), _near, _far);
}

glm::vec3 Camera::ViewRayThrough(glm::vec2 ndc) const {
    // The view-space point on the plane z = 1 (perspective) or the offset in the view plane (orthographic).
    const float halfHeight = _orthographic ? _orthographicSize : std::tan(glm::radians(_fieldOfView) * 0.5f);
    // At 60 degrees and 1080x1920, the top right corner (1, 1) gives about (0.325, 0.577, 1).
    return {ndc.x * halfHeight * Aspect(), ndc.y * halfHeight, _orthographic ? 0.0f : 1.0f};
}

Ray Camera::ScreenPointToRay(glm::vec3 screenPoint) const {
    const Transform& transform = GetTransform();
    const glm::quat rotation = transform.GetRotation();
    // Maps pixels to -1..1: on a 1080 wide screen, x = 540 becomes 0 and x = 1080 becomes 1.
    const glm::vec2 ndc(2.0f * screenPoint.x / static_cast<float>(Screen::Width()) - 1.0f,
                        2.0f * screenPoint.y / static_cast<float>(Screen::Height()) - 1.0f);
    const glm::vec3 view = ViewRayThrough(ndc);
    if (_orthographic)
        return Ray(transform.GetPosition() + rotation * (view + glm::vec3(0.0f, 0.0f, _near)),
                   rotation * glm::vec3(0.0f, 0.0f, 1.0f));
    // The view vector has z = 1, so scaling it by the near distance puts the origin on the near
    // plane.
    return Ray(transform.GetPosition() + rotation * (view * _near), rotation * view);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // In perspective w equals view.z, so a point behind the camera comes out mirrored; in
    // orthographic w is 1.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::Width()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::Height()), view.z};
}

bool Camera::IsInView(glm::vec3 world) const {
    const glm::vec3 point = WorldToScreenPoint(world);
    // The depth test rejects mirrored points behind the camera, whose x and y may still fall on
    // screen.
    return point.z >= _near && point.z <= _far && point.x >= 0.0f && point.y >= 0.0f &&
           point.x < static_cast<float>(Screen::Width()) && point.y < static_cast<float>(Screen::Height());
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* camera : Lifecycle::ComponentsOfType<Camera>()) {
        if (!camera->IsActiveAndEnabled())
            continue;
        if (camera->_main)
            return camera;
        if (!first)
            first = camera;
    }
    return first;
}

} // namespace Engine
