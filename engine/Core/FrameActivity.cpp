#include "engine/Core/FrameActivity.h"

#include "engine/Core/Time.h"

namespace Engine {

void FrameActivity::ReportChange() {
    _lastChange = Time::UnscaledTimeExact();
}

void FrameActivity::ReportInput() {
    ReportChange();
    _lastInput = _lastChange;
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
}

} // namespace Engine
