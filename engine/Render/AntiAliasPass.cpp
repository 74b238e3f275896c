/*
 * Redirects the world's drawing into a texture and then filters that texture onto the framebuffer
 * that was bound before. A frame calls Begin, draws the world, then calls Resolve, which relies on
 * the target and size that Begin stored. The texture and depth buffer are kept from frame to frame
 * and made anew only when the size changes or after Release.
 */
#include "engine/Render/AntiAliasPass.h"

#include "engine/Render/Shaders.h"

#include <stdexcept>

namespace Engine {

AntiAliasPass::AntiAliasPass() : _shader(Shaders::ANTI_ALIAS_VERTEX, Shaders::ANTI_ALIAS_FRAGMENT) {
    // The screen's triangle comes from the vertex index alone, but core GL draws only with an array bound.
    glGenVertexArrays(1, &_vertexArray);
}

AntiAliasPass::~AntiAliasPass() {
    Release();
    glDeleteVertexArrays(1, &_vertexArray);
}

void AntiAliasPass::Begin(glm::ivec2 size) {
    // The target must be read before the own framebuffer is bound, or Resolve would draw the
    // texture onto itself.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_target);
    // A minimised window still needs a texture the driver accepts.
    size = glm::max(size, glm::ivec2(1));
    // Release sets _size to zero and the size here is at least 1, so the first Begin after it
    // always allocates.
    if (size != _size)
        Allocate(size);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void AntiAliasPass::Resolve() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_target));
    glDisable(GL_BLEND);
    // The triangle must cover the whole target, whatever depth is stored there.
    glDisable(GL_DEPTH_TEST);
    _shader.Use();
    _shader.Set("uWorld", 0);
    // The step from one pixel to the next in texture coordinates: a 1000x500 texture gives (0.001,
    // 0.002).
    _shader.Set("uTexel", 1.0f / glm::vec2(_size));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _color);
    glBindVertexArray(_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void AntiAliasPass::Allocate(glm::ivec2 size) {
    // The old objects go first, since the names written below would overwrite the only handles to
    // them.
    Release();
    _size = size;
    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Whole pixels: a software rasteriser reads them fastest, and the filter's reach along an edge
    // averages enough of them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The target is bound again before the check, so a throw does not leave the refused
    // framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_target));
    if (!complete) {
        Release();
        throw std::runtime_error("the driver refuses the world's framebuffer");
    }
}

void AntiAliasPass::Release() {
    // GL ignores the name 0 when deleting, so this may run twice or before anything was allocated.
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_depth);
    glDeleteTextures(1, &_color);
    _framebuffer = _depth = _color = 0;
    _size = glm::ivec2(0);
}

} // namespace Engine
