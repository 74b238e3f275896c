#pragma once

#include <glm/glm.hpp>

namespace Engine {

// An axis-aligned rectangle by its lower-left and upper-right corners (y up).
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    // Half-open, so a point on the border two neighbours share belongs to one of them only.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace Engine
