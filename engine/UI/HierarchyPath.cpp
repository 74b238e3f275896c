/*
 * Builds the list of sibling indices from an object's root down to it, which orders objects when
 * compared element by element.
 */
#include "engine/UI/HierarchyPath.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"

#include <algorithm>

namespace Engine {
namespace {

size_t SiblingIndex(const GameObject& object) {
    if (const Transform* parent = object.GetTransform().GetParent()) {
        size_t index = 0;
        // Ends only because the object is among its parent's children.
        while (&parent->GetChild(index).GetGameObject() != &object)
            ++index;
        return index;
    }
    const std::vector<GameObject*> roots = object.GetScene().GetRootObjects();
    return static_cast<size_t>(std::find(roots.begin(), roots.end(), &object) - roots.begin());
}

} // namespace

std::vector<size_t> HierarchyPath(const GameObject& object) {
    std::vector<size_t> path;
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent())
        path.push_back(SiblingIndex(t->GetGameObject()));
    // Pushed last so that it leads after the reversal: child 0 of root 2 in the active scene gives
    // {0, 2, 0}, after its parent's {0, 2}.
    path.push_back(&object.GetScene() == &Lifecycle::SurvivorScene() ? 1 : 0);
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace Engine
