#pragma once

#include <glm/glm.hpp>

#include <memory>

namespace Engine {

// An OpenGL 3.3 core context with no window and no surface: it draws only into framebuffers of its own, as a
// picture written to a file is drawn. It needs no display, nor the window library and the many it pulls in:
// EGL gives it on one of its devices, the GPU or, without one, Mesa's software rasteriser.
class OffscreenContext {
public:
    // Current on the constructing thread. size: the picture's, in pixels, which the Screen takes. Throws
    // std::runtime_error naming the step that failed when EGL cannot give such a context.
    explicit OffscreenContext(glm::ivec2 size);
    // Current on no thread, for a context made on one thread and drawn with on another. Throws as above.
    static std::unique_ptr<OffscreenContext> MakeUnbound();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // A context is current on one thread at a time: the thread that had it unbinds it first. Both throw
    // std::runtime_error when EGL refuses.
    void MakeCurrent();
    void Unbind();

private:
    OffscreenContext();
    void Release();

    void* _display = nullptr;
    void* _context = nullptr;
};

} // namespace Engine
