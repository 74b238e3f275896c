/*
 * Keeps the times of the last change and the last input, and answers NeedsDrawing and IsResting by
 * comparing them with the clock. Components idle for a rest wait in a list. The next input wakes
 * them, and so does forbidding rest.
 */
#include "engine/Core/FrameActivity.h"

#include "engine/Core/Component.h"
#include "engine/Core/Time.h"

namespace Engine {

void FrameActivity::ReportInput() {
    ReportChange();
    // Takes the time ReportChange just stored, so both clocks agree on the moment.
    _lastInput = _lastChange;
    EndRest();
}

void FrameActivity::SetRestingAllowed(bool allowed) {
    _restingAllowed = allowed;
    if (!allowed)
        EndRest();
}

void FrameActivity::IdleUntilRestEnds(Component& component) {
    component.SetIdle(true);
    _idleUntilRestEnds.emplace_back(component);
}

void FrameActivity::EndRest() {
    // Swapped out first: a woken component may go idle again at once.
    std::vector<Ref<Component>> sleeping;
    sleeping.swap(_idleUntilRestEnds);
    // A ref that no longer yields its component is skipped.
    for (const auto& ref : sleeping)
        if (Component* component = ref.Get())
            component->SetIdle(false);
}

bool FrameActivity::NeedsDrawing() {
    return Time::UnscaledTimeExact() - _lastChange <= DRAW_AFTER_CHANGE_SECONDS;
}

bool FrameActivity::IsResting() {
    return _restingAllowed && Time::UnscaledTimeExact() - _lastInput >= REST_AFTER_SECONDS;
}

void FrameActivity::Reset() {
    _lastChange = 0.0;
    _lastInput = 0.0;
    _restingAllowed = false;
    _idleUntilRestEnds.clear();
}

} // namespace Engine
