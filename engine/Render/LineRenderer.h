#pragma once

#include "engine/Render/Renderer.h"

#include <glm/glm.hpp>

#include <array>

namespace Engine {

// A straight stroke between two world points, with square or round ends.
class LineRenderer final : public Renderer {
public:
    static constexpr int POSITION_COUNT = 2;

    // Throws std::out_of_range for an index other than 0 or 1.
    glm::vec3 GetPosition(int index) const { return _positions.at(static_cast<size_t>(index)); }
    void SetPosition(int index, glm::vec3 position) { _positions.at(static_cast<size_t>(index)) = position; }
    float GetWidth() const { return _width; }
    void SetWidth(float width) { _width = width; }
    glm::vec4 GetColor() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    // Round ends close the joint where strokes meet at an angle.
    bool HasRoundEnds() const { return _roundEnds; }
    void SetRoundEnds(bool round) { _roundEnds = round; }

private:
    std::array<glm::vec3, POSITION_COUNT> _positions{};
    float _width = 0.1f;
    glm::vec4 _color{1.0f};
    bool _roundEnds = false;
};

} // namespace Engine
