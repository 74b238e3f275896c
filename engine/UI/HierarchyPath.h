#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

class GameObject;

// The object's place in depth-first order over the active scene, then the survivor scene: of two objects,
// the one with the greater path comes later in the walk, so it draws over the other.
std::vector<size_t> HierarchyPath(const GameObject& object);

} // namespace Engine
