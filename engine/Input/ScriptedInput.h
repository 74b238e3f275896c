#pragma once

#include <glm/glm.hpp>

namespace Engine {

// A pointer backend driven by code: tests and the autoplay bot press at screen points (pixels, y up).
// Each call queues into Input, so its effect shows from the next frame on.
class ScriptedInput {
public:
    static void Press(glm::vec2 position);
    static void MoveTo(glm::vec2 position);
    // Releases where the pointer is, counting moves still queued.
    static void Release();
    // Press on the next frame, release on the frame after. A tap asked for while an earlier tap is
    // still waiting follows it, so taps in a row stay separate taps.
    static void Tap(glm::vec2 position);
};

} // namespace Engine
