#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/UpdateList.h"

#include <cstdint>

#include <memory>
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

// The first component of type T on an active object, in creation order; null when there is none.
template <typename T>
T* FindFirstObjectOfType() {
    for (const auto& ref : Lifecycle::AllComponents()) {
        Component* component = ref.Get();
        if (!component || !component->GetGameObject().IsActiveInHierarchy())
            continue;
        if (auto* typed = dynamic_cast<T*>(component))
            return typed;
    }
    return nullptr;
}

// The active and enabled components of type T, in creation order.
template <typename T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    for (const auto& ref : Lifecycle::AllComponents())
        if (auto* typed = dynamic_cast<T*>(ref.Get()); typed && typed->IsActiveAndEnabled())
            found.push_back(typed);
    return found;
}

} // namespace Engine
