#pragma once

#include "engine/Core/Component.h"

#include <glm/glm.hpp>

namespace Engine {

// The scene's sun: shines along its object's local +Z. The renderer lights with the first active one.
class DirectionalLight final : public Component {
public:
    // The direction light travels in, world space. With no active light, a sun from the upper left front.
    static glm::vec3 SceneDirection();
};

} // namespace Engine
