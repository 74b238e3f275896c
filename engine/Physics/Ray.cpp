/*
 * Builds rays with unit directions and passes a hit's object and transform lookups on to its
 * collider.
 */
#include "engine/Physics/Ray.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"

namespace Engine {

Ray::Ray(glm::vec3 rayOrigin, glm::vec3 rayDirection)
    : origin(rayOrigin), direction(Normalized(rayDirection)) {}

glm::vec3 Ray::GetPoint(float distance) const {
    return origin + Normalized(direction) * distance;
}

glm::vec3 Ray::Normalized(glm::vec3 direction) {
    const float length = glm::length(direction);
    // The test keeps a zero vector from being divided by zero, which would give NaN; (0, 3, 4) has
    // length 5 and becomes (0, 0.6, 0.8).
    return length > 0.0f ? direction / length : glm::vec3(0.0f);
}

GameObject& RaycastHit::GetGameObject() const {
    return collider->GetGameObject();
}

Transform& RaycastHit::GetTransform() const {
    return collider->GetTransform();
}

} // namespace Engine
