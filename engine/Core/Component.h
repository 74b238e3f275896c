#pragma once

#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"

#include <cstdint>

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
    // A component without an Update of its own is called once, then left out of the frame.
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    // An idle component is left out of the frame's update step until it is woken, when it updates again
    // from the next step on (or later in this one).
    void SetIdle(bool idle);
    bool IsIdle() const { return _idle; }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class UpdateList;
    friend class FrameActivity;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableNotified = false; // OnEnable ran and OnDisable has not since
    bool _started = false;
    bool _destroying = false;
    bool _idle = false;
    // The base Update ran: no class overrides it.
    bool _emptyUpdate = false;
    bool _listedForUpdate = false;
    // Creation order, the order of the update step.
    uint64_t _sequence = 0;
};

} // namespace Engine
