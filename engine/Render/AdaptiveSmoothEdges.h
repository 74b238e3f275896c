#pragma once

#include <array>
#include <cstddef>

namespace Engine {

// Whether the 3D view gets its anti-alias pass, judged from how fast drawn frames follow each other: the
// pass stays on while they keep up with 60 a second, and goes off for good, once, when with it they clearly
// do not (a software rasteriser pays more for the pass than for all the meshes). A device that draws fast
// enough keeps it; a forced choice never changes. Turning it on again would only bring the slow frames back,
// and a pass that came and went would show the player edges that change.
class AdaptiveSmoothEdges {
public:
    enum class Choice { Adaptive, ForcedOn, ForcedOff };

    // Intervals left out after the start and after each pause: the first frames compile shaders and load
    // the stage, and say nothing about the drawing.
    static constexpr int SETTLE_FRAMES = 30;
    // The recent frames whose median is judged: a second at 60 a second, so a few long frames (a stage
    // loading, a stall of the browser) weigh nothing.
    static constexpr size_t WATCHED_FRAMES = 60;
    // Slower than this misses 60 a second by more than a display's own jitter (55 a second): a display
    // paces the browser's frames at its refresh, so the median frame keeps up or misses by whole refreshes.
    static constexpr double SLOW_FRAME_MILLISECONDS = 1000.0 / 55.0;

    explicit AdaptiveSmoothEdges(Choice choice = Choice::Adaptive);

    // The time from one drawn frame to the next, in milliseconds. True when this one turned the pass off.
    bool AddFrameInterval(double milliseconds);
    // After a pause in the frames (a hidden page): the watch starts over, settling again.
    void Settle();

    bool IsOn() const { return _on; }
    // Of the watched frames; 0 before any.
    double MedianMilliseconds() const;

private:
    bool _adaptive;
    bool _on;
    int _settleLeft = SETTLE_FRAMES;
    std::array<double, WATCHED_FRAMES> _intervals{};
    size_t _count = 0;
    size_t _next = 0;
};

} // namespace Engine
