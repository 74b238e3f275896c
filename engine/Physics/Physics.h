#pragma once

#include "engine/Physics/Collider.h"
#include "engine/Physics/Ray.h"

#include <limits>
#include <vector>

namespace Engine {

// Ray queries against the colliders of the scene.
// A collider takes part while it is enabled, its object is active, and its object's layer is in the mask;
// one destroyed with Destroy still takes part until the end of the frame. Rays that start inside a collider
// do not hit it. The ray's direction need not be unit; distances are world units.
class Physics {
public:
    // Every layer except "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << 2);

    // The nearest hit within maxDistance (inclusive); ties go to the collider created first.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers);
    // Every collider the ray enters within maxDistance, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = DefaultRaycastLayers);
};

} // namespace Engine
