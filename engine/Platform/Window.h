#pragma once

#include "engine/Platform/SdlEventRouter.h"

#include <glm/glm.hpp>

#include <chrono>
#include <string>

namespace Engine {

class RenderBackend;

struct WindowOptions {
    std::string title = "Window";
    // SDL window units; portrait by default, as on a phone.
    int width = 540;
    int height = 960;
    bool fullscreen = false;
};

// The one window and its OpenGL 3.3 core context, current on the constructing thread. Under
// SDL_VIDEODRIVER=offscreen it needs no display: Mesa renders through EGL.
class Window {
public:
    // Throws std::runtime_error when SDL's video or the GL context cannot be had.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Frame step 1: every pending SDL event into Input, Screen and AppEvents.
    void PollEvents();
    // Shows the drawn frame, then waits out what is left of Time::TargetFrameRate's frame.
    void Present();
    // Pixels, which the Screen follows.
    glm::ivec2 GetDrawableSize() const;
    // The frame's platform step polls this window; its render step draws with renderer and presents.
    // The window and the renderer must outlive the hooks (ResetAll clears them).
    void InstallFrameHooks(RenderBackend& renderer);

private:
    glm::ivec2 GetWindowSize() const;
    void WaitForFrameSlot();

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    SdlEventRouter _router;
    std::chrono::steady_clock::time_point _lastPresent = std::chrono::steady_clock::now();
};

} // namespace Engine
