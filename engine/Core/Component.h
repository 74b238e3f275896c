#pragma once

#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"

namespace Engine {

class GameObject;
class Transform;

// The base of every scene behaviour. The engine calls Awake once when the object is first active,
// OnEnable/OnDisable as it becomes active and enabled or stops being so, Start before the first Update,
// Update every frame while active and enabled, and OnDestroy once when it is destroyed.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Runs the routine up to its first suspension; it then resumes in the frame's routine step and ends
    // when it returns, throws, is stopped, or this component is destroyed or deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableNotified = false; // OnEnable ran and OnDisable has not since
    bool _started = false;
    bool _destroying = false;
};

} // namespace Engine
