#include "engine/Physics/BoxCollider.h"

#include "engine/Core/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    const glm::mat4 localToWorld = GetTransform().GetLocalToWorldMatrix();
    // A zero scale flattens the box to nothing a ray could tEnter.
    if (std::abs(glm::determinant(glm::mat3(localToWorld))) < 1e-12f)
        return false;
    const glm::mat4 worldToLocal = glm::inverse(localToWorld);
    // An affine map keeps the ray parameter, so local slab distances are world distances.
    const glm::vec3 origin = glm::vec3(worldToLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 direction = glm::vec3(worldToLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 half = glm::abs(_size) * 0.5f;
    const glm::vec3 low = _center - half;
    const glm::vec3 high = _center + half;

    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis])
                return false;
            continue;
        }
        float tNear = (low[axis] - origin[axis]) / direction[axis];
        float tFar = (high[axis] - origin[axis]) / direction[axis];
        if (tNear > tFar)
            std::swap(tNear, tFar);
        if (tNear > tEnter) {
            tEnter = tNear;
            enterAxis = axis;
        }
        tExit = std::min(tExit, tFar);
        if (tEnter > tExit)
            return false;
    }
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance)
        return false;

    glm::vec3 localNormal(0.0f);
    localNormal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    // Normals follow the inverse transpose, which keeps them perpendicular under non-uniform scale.
    const glm::vec3 normal = glm::transpose(glm::mat3(worldToLocal)) * localNormal;
    hit.collider = this;
    hit.distance = tEnter;
    hit.point = ray.origin + ray.direction * tEnter;
    hit.normal = Ray::Normalized(normal);
    return true;
}

} // namespace Engine
