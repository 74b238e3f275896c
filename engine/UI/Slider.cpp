/*
 * Clamps and stores a slider's value, and reports only real changes.
 */
#include "engine/UI/Slider.h"

#include "engine/Core/FrameActivity.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

void Slider::SetValue(float value) {
    // NaN is neither below 0 nor above 1, so clamping would not catch it.
    if (std::isnan(value))
        throw std::invalid_argument("a slider value cannot be NaN");
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (clamped == _value)
        return;
    _value = clamped;
    FrameActivity::ReportChange();
    _onValueChanged.Invoke(_value);
}

} // namespace Engine
