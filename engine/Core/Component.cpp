/*
 * Keeps a component's enabled and idle flags, passes their changes on to Lifecycle, and hands its
 * routines to Routines. Setting a flag to the value it already has does nothing, so repeated calls
 * send no second notice. The destructor withdraws the component from both.
 */
#include "engine/Core/Component.h"

#include "engine/Core/FrameActivity.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"

namespace Engine {

Component::~Component() {
    Lifecycle::ForgetUpdates(*this);
    Routines::StopAllOwnedBy(GetId());
}

void Component::Update() {
    _emptyUpdate = true;
}

void Component::SetIdle(bool idle) {
    if (_idle == idle)
        return;
    _idle = idle;
    if (!idle)
        Lifecycle::OnRunStateChanged(*this);
}

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    FrameActivity::ReportChange();
    Lifecycle::OnRunStateChanged(*this);
    // Before Awake or under an inactive object the flag is stored, but no OnEnable or OnDisable is
    // sent.
    if (!_awoken || !_gameObject->IsActiveInHierarchy())
        return;
    if (enabled)
        Lifecycle::NotifyEnable(*this);
    else
        Lifecycle::NotifyDisable(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroying && _gameObject->IsActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    return Routines::Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    Routines::Stop(id);
}
void Component::StopAllRoutines() {
    Routines::StopAllOwnedBy(GetId());
}

} // namespace Engine
