#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

namespace Engine {

// A value from 0 to 1 shown as a filled bar; set from code (a progress bar), not dragged.
class Slider final : public Component {
public:
    float GetValue() const { return _value; }
    // Clamps to [0, 1] and notifies when the stored value changes. Throws std::invalid_argument for NaN.
    void SetValue(float value);
    // The new value.
    Event<float>& OnValueChanged() { return _onValueChanged; }

private:
    float _value = 0.0f;
    Event<float> _onValueChanged;
};

} // namespace Engine
