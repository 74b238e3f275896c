#pragma once

#include <glm/glm.hpp>

namespace Game {

// The garden's colours that stand right behind or beside a flower, so the flowers' palette can be kept
// apart from them. RGBA as the screen shows it: the renderer writes colours out unconverted.
struct GardenColors {
    static constexpr glm::vec4 LAWN{0.74f, 0.88f, 0.6f, 1.0f};
    static constexpr glm::vec4 LAWN_STRIPE{0.79f, 0.91f, 0.65f, 1.0f};
    static constexpr glm::vec4 LEAF{0.36f, 0.68f, 0.3f, 1.0f};
    static constexpr glm::vec4 SEPAL{0.3f, 0.58f, 0.26f, 1.0f};
    // The bare earth of a channel's bed.
    static constexpr glm::vec4 SOIL{0.7f, 0.58f, 0.44f, 1.0f};
};

} // namespace Game
