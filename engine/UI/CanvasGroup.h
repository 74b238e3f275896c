#pragma once

#include "engine/Core/Component.h"

#include <algorithm>

namespace Engine {

// Fades a whole UI subtree at once: every graphic on its object and below draws with its colour's alpha
// multiplied by this group's alpha (and by those of groups above it), so elements that set their own
// colours keep them.
class CanvasGroup final : public Component {
public:
    float GetAlpha() const { return _alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

private:
    float _alpha = 1.0f;
};

} // namespace Engine
