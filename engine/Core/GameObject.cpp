/*
 * Builds the scene tree and keeps each object's cached active flag in step with its ancestors.
 * Create hands ownership to the parent's child list or, without a parent, to the active scene's
 * roots, and returns a plain reference. SetActive settles the flags of the whole subtree before
 * Lifecycle runs any callbacks, so those see the final state.
 */
#include "engine/Core/GameObject.h"

#include "engine/Core/Lifecycle.h"

#include <utility>
#include <vector>

namespace Engine {
namespace {

// Room for four from the first: the parents and objects of a built template mostly get two to four, and
// growing one by one would allocate again at the second and the fourth.
template <typename Owned>
void PushOwned(std::vector<Owned>& owners, Owned owned) {
    if (owners.capacity() == 0)
        owners.reserve(4);
    owners.push_back(std::move(owned));
}

} // namespace

GameObject::GameObject(std::string name, Scene& scene)
    : _name(std::move(name)), _scene(&scene), _transform(*this) {}

GameObject::~GameObject() {
    Transform::NoteTreeChange();
}

void GameObject::SetName(std::string name) {
    _name = std::move(name);
    Transform::NoteTreeChange();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->GetGameObject().GetScene() : Lifecycle::ActiveScene();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene));
    // Taken before the moves below empty owned; the object itself keeps its address.
    GameObject& object = *owned;
    if (parent) {
        object._transform._parent = parent;
        // Copied straight in, as a new object has no components or children to tell. Under an
        // inactive parent it starts inactive though its own flag is true.
        object._activeInHierarchy = parent->GetGameObject()._activeInHierarchy;
        PushOwned(parent->GetGameObject()._children, std::move(owned));
        Transform::NoteTreeChange();
    } else {
        scene._roots.push_back(std::move(owned));
    }
    return object;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    const bool wasActive = _activeInHierarchy;
    _activeSelf = active;
    RefreshActiveInHierarchy();
    // Under an inactive parent only the own flag flips, so no callback is due.
    if (wasActive != _activeInHierarchy)
        Lifecycle::OnActiveChanged(*this, active);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.GetParent();
    const bool active = _activeSelf && (!parent || parent->GetGameObject()._activeInHierarchy);
    // Descendants see their ancestors only through this flag, so an unchanged value ends the walk.
    if (active == _activeInHierarchy)
        return;
    _activeInHierarchy = active;
    for (const auto& component : _components)
        Lifecycle::OnRunStateChanged(*component);
    for (const auto& child : _children)
        child->RefreshActiveInHierarchy();
}

Scene& GameObject::GetScene() const {
    return *_scene;
}

void GameObject::AssignScene(Scene& scene) {
    _scene = &scene;
    for (auto& child : _children)
        child->AssignScene(scene);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Set before OnComponentAdded, which needs the owner to decide whether to wake the component
    // now.
    component->_gameObject = this;
    Component& added = *component;
    PushOwned(_components, std::move(component));
    Lifecycle::OnComponentAdded(added);
}

} // namespace Engine
