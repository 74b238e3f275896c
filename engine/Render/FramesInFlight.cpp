#include "engine/Render/FramesInFlight.h"

#include "engine/Platform/PlatformTraits.h"

namespace Engine {
namespace {

// GL has no endless client wait: the wait is renewed until the frame is drawn or the wait fails.
constexpr GLuint64 WAIT_NANOSECONDS = 1'000'000'000;

void WaitUntilDrawn(GLsync fence) {
    // The first wait flushes, so the driver cannot hold the fence back from the drawing.
    GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
    while (glClientWaitSync(fence, flags, WAIT_NANOSECONDS) == GL_TIMEOUT_EXPIRED)
        flags = 0;
}

} // namespace

FramesInFlight::~FramesInFlight() {
    for (GLsync fence : _fences)
        glDeleteSync(fence);
}

void FramesInFlight::EndFrame() {
    if constexpr (!PlatformTraits::CAN_WAIT_FOR_GPU)
        return;
    // A driver that cannot make a fence leaves this frame unmarked; the next ones still bound the queue.
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0))
        _fences.push_back(fence);
    while (_fences.size() > MAX_FRAMES) {
        WaitUntilDrawn(_fences.front());
        glDeleteSync(_fences.front());
        _fences.pop_front();
    }
}

} // namespace Engine
