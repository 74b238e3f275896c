#pragma once

#include "engine/Render/GlApi.h"

#include <cstddef>
#include <deque>

namespace Engine {

// Keeps the frame loop at most MAX_FRAMES frames ahead of the drawing. A swap need not wait for the frame it
// shows (an offscreen surface's never does), and the driver meanwhile takes frame after frame, each keeping
// its commands and every buffer it was given until it is drawn: while drawing is slower than the loop (a
// software rasteriser on few or busy cores) that queue, and the memory it holds, only grows. Needs a current
// GL context for its whole life.
class FramesInFlight {
public:
    // Two: the frame being drawn and the one queued behind it, while the loop builds the next.
    static constexpr size_t MAX_FRAMES = 2;

    FramesInFlight() = default;
    ~FramesInFlight();
    FramesInFlight(const FramesInFlight&) = delete;
    FramesInFlight& operator=(const FramesInFlight&) = delete;

    // After a frame's last command: marks its end, then waits until at most MAX_FRAMES frames are undrawn.
    void EndFrame();
    // Frames ended whose drawing may not be done yet.
    size_t Count() const { return _fences.size(); }

private:
    std::deque<GLsync> _fences;
};

} // namespace Engine
