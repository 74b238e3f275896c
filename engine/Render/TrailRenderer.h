#pragma once

#include "engine/Render/Renderer.h"

#include <glm/glm.hpp>

namespace Engine {

// A fading ribbon behind its moving object.
class TrailRenderer final : public Renderer {
public:
    glm::vec4 GetColor() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    // Seconds a point of the ribbon lives.
    float GetTime() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    float GetWidth() const { return _width; }
    void SetWidth(float width) { _width = width; }

private:
    glm::vec4 _color{1.0f};
    float _time = 0.3f;
    float _width = 0.1f;
};

} // namespace Engine
