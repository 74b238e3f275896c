#pragma once

#include <cstdint>

namespace Engine {

// What one frame drew.
struct RenderStats {
    uint64_t triangles = 0;
    uint64_t drawCalls = 0;
};

// Where a frame is drawn: a GL context, or nowhere in a headless run.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Frame step 7: the scene through the main camera, then every canvas on top, at the Screen's size.
    virtual void Render() = 0;
    virtual RenderStats GetLastFrameStats() const = 0;
};

} // namespace Engine
