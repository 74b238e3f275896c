#pragma once

#include "engine/Render/GlApi.h"
#include "engine/Render/ShaderProgram.h"

#include <glm/glm.hpp>

namespace Engine {

// Smooths the jagged edges of the 3D view: the world is drawn into a texture of its own, then copied onto
// the frame's target through a filter that blends across each edge it finds (after FXAA). A software
// rasteriser pays one screen pass for it, where multisampling would cost several times the frame.
class AntiAliasPass {
public:
    AntiAliasPass();
    ~AntiAliasPass();
    AntiAliasPass(const AntiAliasPass&) = delete;
    AntiAliasPass& operator=(const AntiAliasPass&) = delete;

    // Binds the world's texture, of size pixels, for drawing; the framebuffer bound before is the target.
    // Throws std::runtime_error when the driver refuses the framebuffer.
    void Begin(glm::ivec2 size);
    // Binds the target again and fills it with the smoothed world; blending and depth test are left off.
    void Resolve();
    // Frees the world's texture and depth (a screen's worth of each) until the next Begin.
    void Release();

private:
    void Allocate(glm::ivec2 size);

    ShaderProgram _shader;
    GLuint _vertexArray = 0;
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    GLint _target = 0;
    glm::ivec2 _size{0};
};

} // namespace Engine
