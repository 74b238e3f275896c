#include "BrowserLoop.h"

#include "PageQuality.h"

#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Frame.h"
#include "engine/Core/FrameActivity.h"
#include "engine/Core/Guard.h"
#include "engine/Platform/AppEvents.h"
#include "engine/Platform/Window.h"

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace App {
namespace {

// The page's element the game draws in (the page and the program agree on it).
constexpr const char* CANVAS = "#canvas";
// The first frame, and the first after the page comes back, have no measured predecessor.
constexpr double FIRST_FRAME_MILLISECONDS = 1000.0 / 60.0;

struct LoopState {
    Engine::Window* window = nullptr;
    PageQuality* quality = nullptr;
    BrowserLoop::Frame frame;
    double lastFrameMilliseconds = 0.0;
    double firstFrameMilliseconds = 0.0;
    int framesRun = 0;
    bool lastFrameDrew = false;
    bool hidden = false;
};

LoopState& Loop() {
    static LoopState state;
    return state;
}

// SDL counts the window in CSS pixels and draws at the device's pixel ratio; a resize reaches the Screen
// as the window's size-changed event.
void FollowCanvasSize(SDL_Window* window) {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS)
        return;
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight)));
    int currentWidth = 0;
    int currentHeight = 0;
    SDL_GetWindowSize(window, &currentWidth, &currentHeight);
    if (width != currentWidth || height != currentHeight)
        SDL_SetWindowSize(window, width, height);
}

void RunFrame() {
    LoopState& state = Loop();
    const double now = emscripten_get_now();
    const double milliseconds = now - state.lastFrameMilliseconds;
    const float delta = std::min(static_cast<float>(milliseconds / 1000.0), BrowserLoop::MAX_FRAME_SECONDS);
    state.lastFrameMilliseconds = now;
    // A frame that drew nothing (a still board) is cheap whatever the drawing costs: the time after it
    // says nothing about the drawing.
    if (state.lastFrameDrew)
        state.quality->AfterDrawnFrame(milliseconds);
    FollowCanvasSize(state.window->GetSdlWindow());
    const uint64_t presented = state.window->PresentedFrameCount();
    state.frame(delta);
    state.lastFrameDrew = state.window->PresentedFrameCount() != presented;
    if (++state.framesRun == 1)
        state.firstFrameMilliseconds = emscripten_get_now();
}

} // namespace

void BrowserLoop::Start(Engine::Window& window, PageQuality& quality, Frame frame) {
    LoopState& state = Loop();
    state.window = &window;
    state.quality = &quality;
    state.frame = std::move(frame);
    Engine::FrameActivity::SetRestingAllowed(true);
    FollowCanvasSize(window.GetSdlWindow());
    state.lastFrameMilliseconds = emscripten_get_now() - FIRST_FRAME_MILLISECONDS;
    // Zero frames per second: the browser's own frame callback paces the loop.
    emscripten_set_main_loop(RunFrame, 0, 0);
}

int BrowserLoop::FramesRun() {
    return Loop().framesRun;
}

double BrowserLoop::FirstFrameMilliseconds() {
    return Loop().firstFrameMilliseconds;
}

bool BrowserLoop::SmoothsEdges() {
    return Loop().quality && Loop().quality->SmoothsEdges();
}

void BrowserLoop::SetHidden(bool hidden) {
    LoopState& state = Loop();
    if (hidden == state.hidden || !state.window)
        return;
    state.hidden = hidden;
    if (hidden) {
        emscripten_pause_main_loop();
        Engine::AudioSystem::SetPaused(true);
        Engine::Guarded([] { Engine::AppEvents::EnteredBackground().Invoke(); });
        return;
    }
    Engine::Guarded([] { Engine::AppEvents::EnteredForeground().Invoke(); });
    Engine::AudioSystem::SetPaused(false);
    // The time away is no frame's time, nor are the first frames back a measure of the drawing.
    state.lastFrameMilliseconds = emscripten_get_now() - FIRST_FRAME_MILLISECONDS;
    state.lastFrameDrew = false;
    state.quality->Settle();
    emscripten_resume_main_loop();
}

} // namespace App

// The page's script calls this on visibilitychange, pagehide and pageshow, then syncs the storage.
extern "C" EMSCRIPTEN_KEEPALIVE void waterbloom_set_page_hidden(int hidden) {
    App::BrowserLoop::SetHidden(hidden != 0);
}
