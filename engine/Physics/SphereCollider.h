#pragma once

#include "engine/Physics/Collider.h"

namespace Engine {

// A sphere in the object's local space. Its world radius uses the largest absolute axis of the lossy
// scale, so a squashed object gets a sphere that still covers it.
class SphereCollider final : public Collider {
public:
    glm::vec3 GetCenter() const { return _center; }
    void SetCenter(glm::vec3 center) { _center = center; }
    float GetRadius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

    glm::vec3 WorldCenter() const;
    float WorldRadius() const;

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) override;

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
};

} // namespace Engine
