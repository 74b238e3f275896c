#pragma once

#include <functional>

namespace Engine {

// The platform's parts of a frame. Headless runs leave them empty.
struct FrameHooks {
    std::function<void()> pollPlatform; // window and lifecycle events into the input queue
    std::function<void()> render;
};
FrameHooks& GetFrameHooks();

// Runs one whole frame that lasted unscaledDelta seconds of real time.
void Step(float unscaledDelta);

// Back to the process-start engine: every object destroyed, every registry and clock cleared.
// For tests; the game never calls it.
void ResetAll();

} // namespace Engine
