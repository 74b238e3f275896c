#include "ScreenSight.h"

#include "engine/Core/Transform.h"
#include "engine/Input/UiHitTest.h"
#include "engine/Physics/Camera.h"
#include "engine/Physics/Physics.h"

namespace App {

std::optional<glm::vec2> ScreenSight::PressPoint(const Engine::Camera& camera,
                                                 const Engine::Transform& object) {
    const glm::vec3 position = object.GetPosition();
    if (!camera.IsInView(position))
        return std::nullopt;
    const glm::vec3 point = camera.WorldToScreenPoint(position);
    // A press on UI never reaches the scene.
    if (Engine::UiHitTest::IsOverUi(glm::vec2(point)))
        return std::nullopt;
    // Every layer: whatever stands in front hides the object, tappable or not.
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera.ScreenPointToRay(point), hit, camera.GetFarClipPlane()) ||
        !hit.GetTransform().IsChildOf(object))
        return std::nullopt;
    return glm::vec2(point);
}

} // namespace App
