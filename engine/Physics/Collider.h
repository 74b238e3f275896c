#pragma once

#include "engine/Core/Component.h"
#include "engine/Physics/Ray.h"

namespace Engine {

// A shape that rays can hit, placed by its object's world transform. Physics queries find colliders
// among the live components each time, so nothing holds on to a destroyed one.
class Collider : public Component {
public:
    // The ray's first entry into this shape within maxDistance (inclusive); ray.direction must be unit.
    // A ray that starts inside the shape does not hit it.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) = 0;
};

} // namespace Engine
