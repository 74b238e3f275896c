#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/Graphic.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

// A graphic under a point, with the sorting it draws with.
struct RaycastResult {
    Ref<Graphic> graphic;
    int sortingLayerId = 0;
    int sortingOrder = 0;
};

// Lets the canvas on its object receive the pointer. It sees that canvas's own graphics only: a nested
// canvas needs a raycaster of its own. A disabled canvas and a world-space one (no screen layout yet)
// see nothing.
class GraphicRaycaster final : public Component {
public:
    // The active, enabled raycast targets under a point (pixels, y up), top-most first.
    std::vector<RaycastResult> Raycast(glm::vec2 screenPoint) const;
};

} // namespace Engine
