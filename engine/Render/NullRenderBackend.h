#pragma once

#include "engine/Render/RenderBackend.h"

namespace Engine {

// Headless runs: draws nothing, so a frame costs no GPU and needs no display.
class NullRenderBackend final : public RenderBackend {
public:
    void Render() override {}
    RenderStats GetLastFrameStats() const override { return {}; }
};

} // namespace Engine
