#pragma once

#include "engine/Physics/Collider.h"

namespace Engine {

// A box in the object's local space, turned and stretched with the object's full world transform.
class BoxCollider final : public Collider {
public:
    glm::vec3 GetCenter() const { return _center; }
    void SetCenter(glm::vec3 center) { _center = center; }
    glm::vec3 GetSize() const { return _size; }
    void SetSize(glm::vec3 size) { _size = size; }

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) override;

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

} // namespace Engine
