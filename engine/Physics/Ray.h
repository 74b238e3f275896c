#pragma once

#include <glm/glm.hpp>

namespace Engine {

class Collider;
class GameObject;
class Transform;

// A half-line in world space.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length once constructed; a zero direction stays zero

    Ray() = default;
    Ray(glm::vec3 rayOrigin, glm::vec3 rayDirection);

    // The point distance world units along the ray, even if direction was assigned unnormalised.
    glm::vec3 GetPoint(float distance) const;
    // direction scaled to unit length; zero for a zero direction.
    static glm::vec3 Normalized(glm::vec3 direction);
};

// Where a ray met a collider.
struct RaycastHit {
    Collider* collider = nullptr; // valid for this frame only: keep a Ref to hold on to it
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // unit, world space, facing the ray's side
    float distance = 0.0f;  // world units from the ray's origin

    // Only after a hit.
    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
};

} // namespace Engine
