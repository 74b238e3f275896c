#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

class Scene;

// A named node of the scene tree: owns its components and its children.
// Create objects with Create(); the scene (or the parent) owns them, callers hold references or Refs.
class GameObject final : public Object {
public:
    // A new active object at the root of the active scene, or under parent.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name);
    int GetLayer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const;
    // True once Destroy was asked for, before the end of the frame removes it.
    bool IsDestroyRequested() const { return _destroyRequested; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* typed = As<T>(component.get()))
                return typed;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : _components)
            if (auto* typed = As<T>(component.get()))
                result.push_back(typed);
        return result;
    }

    // Depth first, this object first; inactive objects only when includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy())
            return nullptr;
        if (auto* own = GetComponent<T>())
            return own;
        for (const auto& child : _children)
            if (auto* found = child->template GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }

    size_t GetComponentCount() const { return _components.size(); }

private:
    friend class Transform;

    // A component of a final type is that type exactly: comparing types costs less than a cast's search
    // of the class tree.
    template <typename T>
    static T* As(Component* component) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
            return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        else
            return dynamic_cast<T*>(component);
    }

    friend class Lifecycle;
    friend class Scene;

    GameObject(std::string name, Scene& scene);
    void AssignScene(Scene& scene);
    void Attach(std::unique_ptr<Component> component);
    // After this object's own flag or its parent changed: the cached hierarchy flag of the subtree follows,
    // and each component whose flag changed is reconsidered for starting and updating.
    void RefreshActiveInHierarchy();

    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    // Own flag and every ancestor's, kept so the frame never walks up the tree to ask.
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    bool _destroying = false;
    Scene* _scene; // the scene whose tree holds this object
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

} // namespace Engine
