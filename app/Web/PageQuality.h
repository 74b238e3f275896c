#pragma once

#include "engine/Render/AdaptiveSmoothEdges.h"

namespace Engine {
class GlRenderBackend;
}

namespace App {

// The page's anti-alias pass: as the address forces it (?aa=on, ?aa=off), or else on until the browser's
// frames show that this device cannot draw it at 60 a second (a browser that draws WebGL on the CPU), then
// off for the rest of the visit, with one line on the console saying so.
class PageQuality {
public:
    explicit PageQuality(Engine::GlRenderBackend& renderer);

    // The time from the browser's last frame, which drew, to this one.
    void AfterDrawnFrame(double milliseconds);
    // The frames stopped (a hidden page): the first ones back measure nothing.
    void Settle() { _smoothEdges.Settle(); }

    bool SmoothsEdges() const { return _smoothEdges.IsOn(); }

private:
    Engine::GlRenderBackend& _renderer;
    Engine::AdaptiveSmoothEdges _smoothEdges;
};

} // namespace App
