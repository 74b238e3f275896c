#pragma once

#include "engine/Core/FrameActivity.h"
#include "engine/Render/Renderer.h"

#include <glm/glm.hpp>

#include <string>

namespace Engine {

// A text label standing in the world, facing along its object's -Z (towards a camera looking along +Z).
class TextMesh final : public Renderer {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { FrameActivity::Assign(_text, std::move(text)); }
    glm::vec4 GetColor() const { return _color; }
    void SetColor(glm::vec4 color) { FrameActivity::Assign(_color, color); }
    // Height of a capital letter in world units.
    float GetCharacterSize() const { return _characterSize; }
    void SetCharacterSize(float size) { _characterSize = size; }

private:
    std::string _text;
    glm::vec4 _color{1.0f};
    float _characterSize = 0.3f;
};

} // namespace Engine
