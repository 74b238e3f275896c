#pragma once

#include <glm/glm.hpp>

namespace Engine {

// An OpenGL 3.3 core context with no window and no surface, current on the constructing thread: it draws
// only into framebuffers of its own, as a picture written to a file is drawn. It needs no display, nor the
// window library and the many it pulls in: EGL gives it on one of its devices, the GPU or, without one,
// Mesa's software rasteriser.
class OffscreenContext {
public:
    // size: the picture's, in pixels, which the Screen takes. Throws std::runtime_error naming the step that
    // failed when EGL cannot give such a context.
    explicit OffscreenContext(glm::ivec2 size);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

private:
    void Release();

    void* _display = nullptr;
    void* _context = nullptr;
};

} // namespace Engine
