#pragma once

#include <functional>

namespace Engine {
class Window;
}

namespace App {

class PageQuality;

// The page's game loop: the browser calls one frame at each of its display frames, measured in real time as
// the desktop's RealTimeLoop measures its own. The window follows the canvas's size on the page, in device
// pixels. A hidden page is the app's background: no frame runs, the sound is held, and the page's storage
// is synced after the game has saved. The time between drawn frames tells the page's quality how fast this
// device draws.
class BrowserLoop {
public:
    // A stall (a tab in the background, a debugger) counts as this long at most, so the game never leaps.
    static constexpr float MAX_FRAME_SECONDS = 0.1f;

    // What runs at each of the browser's frames, given the real time since the last one.
    using Frame = std::function<void(float seconds)>;

    // Starts the frames and returns at once: they run after the caller has returned to the browser, so the
    // window, the quality, and whatever the frame hooks and the frame use, must live as long as the page.
    static void Start(Engine::Window& window, PageQuality& quality, Frame frame);
    // Frames run since the start, and when the first one ended, in the page's milliseconds since navigation
    // (0 before it): for the page's tests and budgets.
    static int FramesRun();
    static double FirstFrameMilliseconds();
    // Whether the frames are drawn with the anti-alias pass.
    static bool SmoothsEdges();
    // The page's visibility as the page reports it (visibilitychange, pagehide, pageshow).
    static void SetHidden(bool hidden);
};

} // namespace App
