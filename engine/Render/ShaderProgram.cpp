/*
 * Compiles a vertex and a fragment source, links them into one GL program and sets its uniforms by
 * name. The constructor needs a current GL context and either leaves a linked program or frees
 * what it created and throws. Each Set finds its uniform through Location, which remembers the
 * driver's answers.
 */
#include "engine/Render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

// A version string such as "OpenGL ES 3.0" selects the ES line; a null one falls to the desktop
// line.
const char* VersionLine() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool es = version && std::strncmp(version, "OpenGL ES", 9) == 0;
    return es ? "#version 300 es\n" : "#version 330 core\n";
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one character, so the buffer is valid even when GL reports no log.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint Compile(GLenum stage, std::string_view body) {
    const std::string source = std::string(VersionLine()) + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log goes away with the shader, so it is read first.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader does not compile: " + log);
    }
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(std::string_view vertexBody, std::string_view fragmentBody) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the vertex shader must be
        // freed here.
        glDeleteShader(vertex);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // Attached shaders are only marked for deletion and live until the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(_program, true);
        glDeleteProgram(_program);
        throw std::runtime_error("shader program does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(_program);
}

GLint ShaderProgram::Location(std::string_view name) const {
    for (const auto& [known, location] : _locations)
        if (known == name)
            return location;
    // GL needs a null-terminated name, which a string_view does not promise. A missing uniform's
    // -1 is remembered too, and GL ignores writes to it.
    std::string key(name);
    const GLint location = glGetUniformLocation(_program, key.c_str());
    _locations.emplace_back(std::move(key), location);
    return location;
}

// GL writes uniforms to the program in use, so Use must come before any Set.
void ShaderProgram::Set(const char* name, float value) const {
    glUniform1f(Location(name), value);
}

// The argument's type picks the overload: a plain 1 lands here, which GL rejects for a float
// uniform.
void ShaderProgram::Set(const char* name, int value) const {
    glUniform1i(Location(name), value);
}

void ShaderProgram::Set(const char* name, glm::vec2 value) const {
    glUniform2fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, glm::vec3 value) const {
    glUniform3fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, glm::vec4 value) const {
    glUniform4fv(Location(name), 1, glm::value_ptr(value));
}

// Both glm and GL store matrices by column, so nothing is transposed.
void ShaderProgram::Set(const char* name, const glm::mat3& value) const {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::mat4& value) const {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace Engine
