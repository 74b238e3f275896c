/*
 * Builds objects from templates and keeps templates in a process-wide map by path. Instantiate
 * opens a ConstructionScope, creates the root and runs the builder on it; the overload with a pose
 * holds an outer scope around that call until the root is placed.
 */
#include "engine/Core/Template.h"

#include "engine/Core/Lifecycle.h"

#include <map>
#include <stdexcept>

namespace Engine {
namespace {

// Created on first use, so templates can be registered even during static initialisation.
std::map<std::string, Template, std::less<>>& Registry() {
    static std::map<std::string, Template, std::less<>> registry;
    return registry;
}

} // namespace

GameObject& Instantiate(const Template& original, Transform* parent) {
    if (!original.IsValid())
        throw std::invalid_argument("The object you want to instantiate is null");
    ConstructionScope scope;
    GameObject& root = GameObject::Create(original.GetName(), parent);
    (*original._builder)(root);
    return root;
}

GameObject& Instantiate(const Template& original, Transform* parent, glm::vec3 position, glm::quat rotation) {
    // Placed before the scope closes, so Awake already sees the final pose.
    ConstructionScope scope;
    GameObject& root = Instantiate(original, parent);
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
    return root;
}

// A path already in use gets the new template. References from Get then show the new one, as map
// nodes don't move; they end with Reset.
void Templates::Register(const std::string& path, Template original) {
    Registry()[path] = std::move(original);
}

const Template& Templates::Get(const std::string& path) {
    if (const Template* found = TryGet(path))
        return *found;
    throw std::runtime_error("Template not found: \"" + path + "\"");
}

const Template* Templates::TryGet(const std::string& path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : &it->second;
}

void Templates::Reset() {
    Registry().clear();
}

} // namespace Engine
