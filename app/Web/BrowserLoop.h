#pragma once

namespace Engine {
class Window;
}

namespace App {

// The page's game loop: the browser calls one frame at each of its display frames, measured in real time as
// the desktop's RealTimeLoop measures its own. The window follows the canvas's size on the page, in device
// pixels. A hidden page is the app's background: no frame runs, the sound is held, and the page's storage
// is synced after the game has saved.
class BrowserLoop {
public:
    // A stall (a tab in the background, a debugger) counts as this long at most, so the game never leaps.
    static constexpr float MAX_FRAME_SECONDS = 0.1f;

    // Starts the frames and returns at once: they run after the caller has returned to the browser, so the
    // window, and whatever the frame hooks use, must live as long as the page.
    static void Start(Engine::Window& window);
    // The page's visibility as the page reports it (visibilitychange, pagehide, pageshow).
    static void SetHidden(bool hidden);
};

} // namespace App
