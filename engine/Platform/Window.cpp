#include "engine/Platform/Window.h"

#include "engine/Core/Frame.h"
#include "engine/Core/FrameActivity.h"
#include "engine/Core/Time.h"
#include "engine/Input/Screen.h"
#include "engine/Platform/OnDemandLibrary.h"
#include "engine/Platform/PlatformTraits.h"
#include "engine/Render/RenderBackend.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace Engine {
namespace {

// An undrawn frame's pause when no frame rate is set, as long as a 60 Hz display's frame.
constexpr std::chrono::microseconds UNDRAWN_FRAME_WITHOUT_TARGET{16667};

[[noreturn]] void ThrowSdlError(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// In a browser the context is WebGL2, which is OpenGL ES 3.0.
void RequestContext() {
    const bool es = PlatformTraits::IS_BROWSER;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

} // namespace

Window::Window(const WindowOptions& options) {
    OnDemandLibrary::Sdl().Load();
    OnDemandLibrary::Gl().Load();
    // A phone's back key then reaches the game as a key, in place of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        ThrowSdlError("cannot start SDL video");
    RequestContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!_window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ThrowSdlError("cannot open a window");
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ThrowSdlError("cannot create an OpenGL context");
    }
    // Without vsync (the offscreen driver has none) frames run free, paced only by WaitForFrameSlot and,
    // when the drawing falls behind, by the frames in flight.
    SDL_GL_SetSwapInterval(1);
    _framesInFlight.emplace();
    const glm::ivec2 size = GetDrawableSize();
    Screen::SetSize(size.x, size.y);
}

Window::~Window() {
    _framesInFlight.reset();
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
}

void Window::Handle(const SDL_Event& event) {
    FrameActivity::ReportInput();
    if (!_eventObserver || !_eventObserver(event))
        _router.Route(event, GetWindowSize(), GetDrawableSize());
}

void Window::Present() {
    SDL_GL_SwapWindow(_window);
    _framesInFlight->EndFrame();
    ++_presentedFrames;
    WaitForFrameSlot();
}

bool Window::WaitOutUndrawnFrame() {
    // Without a target a shown frame waits for vsync; one that shows nothing would not wait at all.
    const auto left = Time::TargetFrameRate() > 0 ? FrameSlotLeft() : UNDRAWN_FRAME_WITHOUT_TARGET;
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    SDL_Event event;
    const bool arrived = SDL_WaitEventTimeout(&event, static_cast<int>(milliseconds)) == 1;
    _frameEnd = std::chrono::steady_clock::now();
    if (arrived)
        Handle(event);
    // The wait leaves SDL's end-of-poll mark queued; read up to it now, or the next frame's poll would stop
    // at it and leave what came later for the frame after.
    PollEvents();
    return arrived;
}

std::chrono::steady_clock::duration Window::FrameSlotLeft() const {
    const int target = Time::TargetFrameRate();
    if (target <= 0)
        return {};
    const auto slot = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / target));
    return std::max(_frameEnd + slot - std::chrono::steady_clock::now(),
                    std::chrono::steady_clock::duration{});
}

void Window::WaitForFrameSlot() {
    if constexpr (PlatformTraits::PACES_FRAMES)
        return;
    std::this_thread::sleep_for(FrameSlotLeft());
    _frameEnd = std::chrono::steady_clock::now();
}

glm::ivec2 Window::GetDrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::GetWindowSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

void Window::InstallFrameHooks(RenderBackend& renderer) {
    FrameHooks& hooks = GetFrameHooks();
    hooks.pollPlatform = [this] { PollEvents(); };
    hooks.render = [this, &renderer] {
        if (!FrameActivity::NeedsDrawing())
            return;
        renderer.Render();
        Present();
    };
}

} // namespace Engine
