#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/UpdateList.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {

// Removes the object (its components and children with it) at the end of this frame.
void Destroy(GameObject& object);
void Destroy(Component& component);
// Removes it now: OnDisable and OnDestroy run, and every Ref to it reads empty on return.
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);
// Moves a root object (or the root above it) to the survivor scene, so scene changes keep it.
void DontDestroyOnLoad(GameObject& object);

// Keeps the callbacks of objects built inside it until the outermost scope closes, so a whole
// hierarchy exists before any Awake runs.
class ConstructionScope {
public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

// The engine's bookkeeping of every component: creation order, pending callbacks, destruction.
class Lifecycle {
public:
    // Every component ever created and not yet flushed, in creation order (dead entries read empty).
    static const std::vector<Ref<Component>>& AllComponents() { return State()._components; }

    // Every component of type T not yet destroyed, in creation order, active or not. Kept between calls and
    // found again only after components were added or destroyed, so a query made every frame costs what it
    // finds. Valid until the next component is added or destroyed.
    template <typename T>
    static const std::vector<T*>& ComponentsOfType();

    static Scene& ActiveScene() { return *State()._activeScene; }
    static Scene& SurvivorScene() { return State()._survivorScene; }

    // Frame steps.
    static void RunStarts();
    static void RunUpdates();
    static void FlushDestroyed();

    // Replaces the active scene: everything in it but survivors is destroyed, then build() fills the new one.
    template <typename Build>
    static void ReplaceActiveScene(std::string name, Build&& build) {
        DestroyScene(*State()._activeScene);
        State()._activeScene = std::make_unique<Scene>(std::move(name));
        ConstructionScope scope;
        build();
    }

    // Destroys every object in both scenes and forgets all bookkeeping.
    static void Reset();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class ConstructionScope;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);
    friend void DestroyImmediate(GameObject&);
    friend void DestroyImmediate(Component&);
    friend void DontDestroyOnLoad(GameObject&);

    // Whether the component may start or update has changed: enabled, active, awoken, started or idle.
    static void OnRunStateChanged(Component& component);
    static void ForgetUpdates(Component& component) { State()._updates.Forget(component); }

    static void RequestDestroy(GameObject& object);
    static void RequestDestroy(Component& component);
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);
    static void MoveToSurvivors(GameObject& object);

    struct Data {
        std::unique_ptr<Scene> _activeScene = std::make_unique<Scene>("");
        Scene _survivorScene{"DontDestroyOnLoad"};
        std::vector<Ref<Component>> _components;
        std::vector<Ref<Component>> _unstarted;
        // Only a change that may let a component start makes the start step look at the waiting ones again,
        // so components that wait under a hidden object cost nothing while they wait.
        bool _startsDue = false;
        UpdateList _updates;
        uint64_t _nextSequence = 1;
        std::vector<Ref<Component>> _pendingAwake;
        std::vector<Ref<GameObject>> _destroyObjects;
        std::vector<Ref<Component>> _destroyComponents;
        // Destroyed objects stay allocated until the frame ends, so a callback that destroyed its own
        // object can still return through its own members safely.
        std::vector<std::unique_ptr<GameObject>> _deadObjects;
        std::vector<std::unique_ptr<Component>> _deadComponents;
        int _constructionDepth = 0;
        size_t _deadCount = 0;
        // Moves on whenever components are destroyed.
        uint64_t _removals = 0;
    };
    template <typename T>
    struct TypeIndex {
        std::vector<T*> components;
        std::vector<ObjectId> ids;
        // The creation sequence looked at so far.
        uint64_t seenUpTo = 0;
        uint64_t removals = 0;
        // Whether a component of each dynamic type seen is a T: most new components are of a type seen
        // before, and a look up costs less than the cast that finds out.
        std::unordered_map<const std::type_info*, bool> isT;

        bool Holds(const Component& component) {
            const auto [kind, added] = isT.try_emplace(&typeid(component), false);
            if (added)
                kind->second = dynamic_cast<const T*>(&component) != nullptr;
            return kind->second;
        }
    };
    static Data& State();

    static void OnComponentAdded(Component& component);
    static void OnActiveChanged(GameObject& object, bool active);
    static void Awaken(Component& component);
    static void NotifyEnable(Component& component);
    static void NotifyDisable(Component& component);
    static void DisableTree(GameObject& object);
    static void DestroyTree(GameObject& object);
    static void InvalidateTree(GameObject& object);
    static void DestroyScene(Scene& scene);
    static void RemoveComponentNow(Component& component);
    static void ActivatePending();
};

template <typename T>
const std::vector<T*>& Lifecycle::ComponentsOfType() {
    // Never destroyed, like the rest of the bookkeeping.
    static TypeIndex<T>& index = *new TypeIndex<T>;
    const Data& s = State();
    if (index.removals != s._removals) {
        index.removals = s._removals;
        size_t kept = 0;
        for (size_t i = 0; i < index.components.size(); ++i)
            if (Object::Find(index.ids[i])) {
                index.components[kept] = index.components[i];
                index.ids[kept++] = index.ids[i];
            }
        index.components.resize(kept);
        index.ids.resize(kept);
    }
    // Components are listed in creation order, so those made since the last look are at the end.
    auto newer = s._components.end();
    while (newer != s._components.begin()) {
        const Component* previous = std::prev(newer)->Get();
        if (previous && previous->_sequence <= index.seenUpTo)
            break;
        --newer;
    }
    for (; newer != s._components.end(); ++newer)
        if (Component* component = newer->Get(); component && index.Holds(*component)) {
            T* typed = dynamic_cast<T*>(component);
            index.components.push_back(typed);
            index.ids.push_back(typed->GetId());
        }
    index.seenUpTo = s._nextSequence - 1;
    return index.components;
}

// The first component of type T on an active object, in creation order; null when there is none.
template <typename T>
T* FindFirstObjectOfType() {
    for (T* typed : Lifecycle::ComponentsOfType<T>())
        if (typed->GetGameObject().IsActiveInHierarchy())
            return typed;
    return nullptr;
}

// The active and enabled components of type T, in creation order.
template <typename T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    for (T* typed : Lifecycle::ComponentsOfType<T>())
        if (typed->IsActiveAndEnabled())
            found.push_back(typed);
    return found;
}

} // namespace Engine
