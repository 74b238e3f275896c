#pragma once

#include "QuitRequest.h"

#include "engine/Core/Event.h"

#include <optional>

namespace Engine {
class Window;
}

namespace App {

// The windowed game's loop: frames of the measured real time until the window is closed. While the app is
// in the background no frame runs and the sound is held; the window's events are still read, to see it
// come back. While it runs the engine may rest: a still picture is not drawn again, and a frame that draws
// nothing waits for the next frame's time or the first event, whichever comes first.
class RealTimeLoop {
public:
    // A stall (a dragged window, a debugger) counts as this long at most, so the game never leaps.
    static constexpr float MAX_FRAME_SECONDS = 0.1f;

    explicit RealTimeLoop(Engine::Window& window);
    ~RealTimeLoop();
    RealTimeLoop(const RealTimeLoop&) = delete;
    RealTimeLoop& operator=(const RealTimeLoop&) = delete;

    // Runs until a quit is requested, or for `frames` frames when given; the frames run.
    int Run(std::optional<int> frames);

private:
    void WaitInBackground();

    Engine::Window& _window;
    QuitRequest _quit;
    bool _inBackground = false;
    Engine::ListenerId _backgroundListener;
    Engine::ListenerId _foregroundListener;
};

} // namespace App
