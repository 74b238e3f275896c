#pragma once

#include <glm/glm.hpp>

#include <optional>

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace App {

// What a person looking at the screen can press: an object the camera shows and nothing hides.
class ScreenSight {
public:
    // The screen point of the object's position when the camera shows that point, no UI element covers it,
    // and a ray from the camera through it meets a collider of the object (or of its children) before any
    // other collider; none when the object is off screen or hidden.
    static std::optional<glm::vec2> PressPoint(const Engine::Camera& camera, const Engine::Transform& object);
};

} // namespace App
