#include "engine/Physics/Physics.h"

#include "engine/Core/Lifecycle.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/LayerMask.h"

#include <algorithm>

namespace Engine {
namespace {

// Calls visit(collider, hit) for every collider that takes part and that the ray hits.
template <typename Visit>
void ForEachHit(const Ray& ray, float maxDistance, int layerMask, Visit&& visit) {
    const Ray unit(ray.origin, ray.direction);
    // Negated, so a NaN distance also returns here.
    if (unit.direction == glm::vec3(0.0f) || !(maxDistance >= 0.0f))
        return;
    const LayerMask mask(layerMask);
    // Live components only: what DestroyImmediate or the end of the frame removed is not there.
    for (Collider* collider : Lifecycle::ComponentsOfType<Collider>()) {
        if (!collider->IsActiveAndEnabled() || !mask.Contains(collider->GetGameObject().GetLayer()))
            continue;
        RaycastHit hit;
        if (collider->Raycast(unit, hit, maxDistance))
            visit(hit);
    }
}

} // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit& candidate) {
        if (!found || candidate.distance < hit.distance) {
            hit = candidate;
            found = true;
        }
    });
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit& hit) { hits.push_back(hit); });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

} // namespace Engine
