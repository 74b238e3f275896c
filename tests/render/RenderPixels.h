#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Transform.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <limits>
#include <vector>

// What the game render tests share to judge a frame's pixels against the scene.
namespace RenderPixels {

// The toon shade's two bands: the cool shadow and full light.
constexpr glm::vec3 SHADOW{0.66f, 0.68f, 0.78f};

inline glm::vec3 ToUnit(glm::u8vec4 pixel) {
    return glm::vec3(pixel) / 255.0f;
}

// How far a pixel is from a colour lit anywhere between shadow and full light.
inline float ShadedDistance(glm::vec3 pixel, glm::vec3 color) {
    float best = std::numeric_limits<float>::max();
    for (int step = 0; step <= 20; ++step)
        best = std::min(best, glm::distance(pixel, color * glm::mix(SHADOW, glm::vec3(1.0f), step / 20.0f)));
    return best;
}

// The active and enabled components of a type, in creation order.
template <typename T>
std::vector<T*> Live() {
    return Engine::FindObjectsOfType<T>();
}

inline glm::vec3 PositionOf(const Engine::Component& component) {
    return component.GetTransform().GetPosition();
}

} // namespace RenderPixels
