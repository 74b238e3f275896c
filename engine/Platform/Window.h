#pragma once

#include "engine/Platform/SdlEventRouter.h"
#include "engine/Render/FramesInFlight.h"

#include <glm/glm.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Engine {

class RenderBackend;

struct WindowOptions {
    std::string title = "Window";
    // SDL window units; portrait by default, as on a phone.
    int width = 540;
    int height = 960;
    bool fullscreen = false;
};

// The one window and its OpenGL 3.3 core context (in a browser WebGL2, which is OpenGL ES 3.0), current on
// the constructing thread. Under SDL_VIDEODRIVER=offscreen it needs no display: Mesa renders through EGL.
class Window {
public:
    // Sees each SDL event before the game; true withholds the event from the game.
    using EventObserver = std::function<bool(const SDL_Event&)>;

    // Throws std::runtime_error when SDL's video or the GL context cannot be had.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Frame step 1: every pending SDL event into Input, Screen and AppEvents.
    void PollEvents();
    // Shows the drawn frame, waits until at most FramesInFlight::MAX_FRAMES frames are left to draw, then
    // waits out what is left of Time::TargetFrameRate's frame.
    void Present();
    // Frames shown since the window opened.
    uint64_t PresentedFrameCount() const { return _presentedFrames; }
    // The pause after a frame that showed nothing: what is left of the frame, or less when an event comes;
    // the events are then taken in for the next frame, as its poll would. True when one came.
    bool WaitOutUndrawnFrame();
    // Presented frames the driver may still be drawing.
    size_t FramesInFlightCount() const { return _framesInFlight->Count(); }
    // Pixels, which the Screen follows.
    glm::ivec2 GetDrawableSize() const;
    // The frame's platform step polls this window; its render step draws with renderer and presents, while
    // FrameActivity says the picture changes. The window and the renderer must outlive the hooks (ResetAll
    // clears them).
    void InstallFrameHooks(RenderBackend& renderer);
    // One observer at a time; an empty one removes it.
    void SetEventObserver(EventObserver observer) { _eventObserver = std::move(observer); }
    // For libraries that drive the window themselves, such as the debug panel.
    SDL_Window* GetSdlWindow() const { return _window; }
    SDL_GLContext GetGlContext() const { return _context; }

private:
    glm::ivec2 GetWindowSize() const;
    void Handle(const SDL_Event& event);
    // What is left of the frame's slot; none without a target frame rate.
    std::chrono::steady_clock::duration FrameSlotLeft() const;
    void WaitForFrameSlot();

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    // Present's fences, released before the context they belong to.
    std::optional<FramesInFlight> _framesInFlight;
    SdlEventRouter _router;
    EventObserver _eventObserver;
    std::chrono::steady_clock::time_point _frameEnd = std::chrono::steady_clock::now();
    uint64_t _presentedFrames = 0;
};

} // namespace Engine
