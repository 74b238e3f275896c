/*
 * Looks the light up on each call, so a light that turns or is switched off shows at once.
 */
#include "engine/Render/DirectionalLight.h"

#include "engine/Core/Lifecycle.h"
#include "engine/Core/Transform.h"

namespace Engine {

glm::vec3 DirectionalLight::SceneDirection() {
    if (const auto* light = FindFirstObjectOfType<DirectionalLight>(); light && light->IsActiveAndEnabled())
        return light->GetTransform().Forward();
    // The fallback turns the same local +Z axis by fixed angles.
    return Transform::EulerToQuat({50.0f, -30.0f, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
}

} // namespace Engine
