#pragma once

#include "engine/Render/GlApi.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// One linked vertex + fragment program. Sources are written once for GLSL 3.30 core and GLSL ES 3.00:
// they start after the #version line, which the program picks for the current context.
class ShaderProgram {
public:
    // Throws std::runtime_error with the driver's log when a stage fails to compile or link.
    ShaderProgram(std::string_view vertexBody, std::string_view fragmentBody);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(_program); }
    // A uniform the driver optimised away is silently skipped.
    void Set(const char* name, float value) const;
    void Set(const char* name, int value) const;
    void Set(const char* name, glm::vec2 value) const;
    void Set(const char* name, glm::vec3 value) const;
    void Set(const char* name, glm::vec4 value) const;
    void Set(const char* name, const glm::mat3& value) const;
    void Set(const char* name, const glm::mat4& value) const;

private:
    GLint Location(std::string_view name) const;

    GLuint _program = 0;
    // Asked of the driver once per name: its lookup parses the name and, on the web, crosses into the
    // page's script, for every uniform of every draw. A program has a handful, so a list is quickest.
    mutable std::vector<std::pair<std::string, GLint>> _locations;
};

} // namespace Engine
