#pragma once

#include "engine/Core/Object.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace Engine {

// The hook through which input code asks the UI toolkit what is under a screen point, so picking can
// leave taps on buttons alone without the engine knowing the toolkit.
class UiHitTest {
public:
    // UI elements under a point (pixels, y up), top-most first.
    using Provider = std::function<std::vector<Ref<Object>>(glm::vec2 screenPoint)>;

    // Installed by the UI toolkit; an empty provider removes it.
    static void SetProvider(Provider provider);
    // Empty while no provider is installed. Elements destroyed meanwhile are left out.
    static std::vector<Ref<Object>> ElementsAt(glm::vec2 screenPoint);
    static bool IsOverUi(glm::vec2 screenPoint);
    static void Reset();
};

} // namespace Engine
