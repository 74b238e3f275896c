/*
 * Finds where a ray enters a sphere by solving the quadratic for the distance along it, in world
 * space. Centre and radius are worked out from the transform on each call.
 */
#include "engine/Physics/SphereCollider.h"

#include "engine/Core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

glm::vec3 SphereCollider::WorldCenter() const {
    return GetTransform().TransformPoint(_center);
}

float SphereCollider::WorldRadius() const {
    const glm::vec3 scale = glm::abs(GetTransform().GetLossyScale());
    return std::abs(_radius) * std::max(scale.x, std::max(scale.y, scale.z));
}

bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    const float radius = WorldRadius();
    // Written as a negation so that a NaN radius is turned away along with zero.
    if (!(radius > 0.0f))
        return false;
    const glm::vec3 center = WorldCenter();
    const glm::vec3 toOrigin = ray.origin - center;
    const float outside = glm::dot(toOrigin, toOrigin) - radius * radius;
    if (outside < 0.0f)
        return false;
    const float along = glm::dot(toOrigin, ray.direction);
    // With a unit direction, a ray from z = -3 towards a unit sphere at zero has outside 8 and
    // along -3: the discriminant is 1 and the entry lies at 3 - 1 = 2.
    const float discriminant = along * along - outside;
    if (along > 0.0f || discriminant < 0.0f)
        return false;
    // Clamped: a ray grazing from the surface can round to just below zero.
    const float distance = std::max(0.0f, -along - std::sqrt(discriminant));
    if (distance > maxDistance)
        return false;
    hit.collider = this;
    hit.distance = distance;
    hit.point = ray.origin + ray.direction * distance;
    hit.normal = Ray::Normalized(hit.point - center);
    return true;
}

} // namespace Engine
