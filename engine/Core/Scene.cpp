/*
 * Gives access to a scene's root objects, by checked index or as a separate list of pointers that
 * don't own them.
 */
#include "engine/Core/Scene.h"

#include "engine/Core/GameObject.h"

#include <stdexcept>

namespace Engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

// Defined here because destroying _roots needs the complete GameObject type, which the header only
// declares.
Scene::~Scene() = default;

GameObject& Scene::GetRoot(size_t index) const {
    if (index >= _roots.size())
        throw std::out_of_range("root index out of range");
    return *_roots[index];
}

std::vector<GameObject*> Scene::GetRootObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots)
        roots.push_back(root.get());
    return roots;
}

} // namespace Engine
