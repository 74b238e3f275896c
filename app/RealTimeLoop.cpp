#include "RealTimeLoop.h"

#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Frame.h"
#include "engine/Core/FrameActivity.h"
#include "engine/Platform/AppEvents.h"
#include "engine/Platform/Window.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace App {
namespace {

using Clock = std::chrono::steady_clock;

// How often a backgrounded app looks for its return.
constexpr auto BACKGROUND_POLL = std::chrono::milliseconds(50);
// The first frame has no measured predecessor.
constexpr float FIRST_FRAME_SECONDS = 1.0f / 60.0f;

} // namespace

RealTimeLoop::RealTimeLoop(Engine::Window& window) : _window(window) {
    Engine::FrameActivity::SetRestingAllowed(true);
    _backgroundListener = Engine::AppEvents::EnteredBackground().Subscribe([this] {
        _inBackground = true;
        Engine::AudioSystem::SetPaused(true);
    });
    _foregroundListener = Engine::AppEvents::EnteredForeground().Subscribe([this] {
        _inBackground = false;
        Engine::AudioSystem::SetPaused(false);
    });
}

RealTimeLoop::~RealTimeLoop() {
    Engine::FrameActivity::SetRestingAllowed(false);
    Engine::AppEvents::EnteredBackground().Unsubscribe(_backgroundListener);
    Engine::AppEvents::EnteredForeground().Unsubscribe(_foregroundListener);
}

int RealTimeLoop::Run(std::optional<int> frames) {
    int framesRun = 0;
    float delta = FIRST_FRAME_SECONDS;
    Clock::time_point frameStart = Clock::now();
    while (!_quit.IsRequested() && (!frames || framesRun < *frames)) {
        if (_inBackground) {
            WaitInBackground();
            // The time away is no frame's time.
            frameStart = Clock::now();
            delta = FIRST_FRAME_SECONDS;
            continue;
        }
        const uint64_t presented = _window.PresentedFrameCount();
        Engine::Step(delta);
        ++framesRun;
        // Game time still runs in steps of a frame, so timers fire on time and no delta grows long.
        if (_window.PresentedFrameCount() == presented)
            _window.WaitOutUndrawnFrame();
        const Clock::time_point now = Clock::now();
        delta = std::min(std::chrono::duration<float>(now - frameStart).count(), MAX_FRAME_SECONDS);
        frameStart = now;
    }
    return framesRun;
}

void RealTimeLoop::WaitInBackground() {
    std::this_thread::sleep_for(BACKGROUND_POLL);
    _window.PollEvents();
}

} // namespace App
