#pragma once

#include "engine/Core/FrameActivity.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <string_view>

namespace Engine {

// The surface values of one renderer: a colour and named shader floats such as "_OutlineWidth". A value
// type: every renderer holds its own instance, so changing one never changes another.
class Material {
public:
    Material() = default;
    Material(std::string name, glm::vec4 color) : _name(std::move(name)), _color(color) {}

    const std::string& GetName() const { return _name; }
    glm::vec4 GetColor() const { return _color; }
    void SetColor(glm::vec4 color) { FrameActivity::Assign(_color, color); }
    // A float never set reads as 0.
    float GetFloat(std::string_view name) const {
        const auto found = _floats.find(name);
        return found == _floats.end() ? 0.0f : found->second;
    }
    void SetFloat(std::string_view name, float value) {
        if (const auto found = _floats.find(name); found != _floats.end() && found->second == value)
            return;
        _floats.insert_or_assign(std::string(name), value);
        FrameActivity::ReportChange();
    }
    bool HasFloat(std::string_view name) const { return _floats.contains(name); }

    bool operator==(const Material&) const = default;

private:
    std::string _name;
    glm::vec4 _color{1.0f};
    std::map<std::string, float, std::less<>> _floats;
};

} // namespace Engine
