/*
 * Decides whether the page draws with the anti-alias pass and keeps the renderer in step with that
 * decision. The address is read once, at construction; after that each drawn frame's interval goes
 * to the adaptive state, and a call that returns true switches the renderer's pass off and logs
 * the median.
 */
#include "PageQuality.h"

#include "engine/Render/GlRenderBackend.h"

#include <emscripten.h>

#include <cmath>
#include <iostream>

namespace App {
namespace {

// ?aa=on: 1, ?aa=off: 0, anything else: -1.
EM_JS(int, waterbloom_address_anti_alias, (), {
    var value = new URLSearchParams(window.location.search).get('aa');
    return value == 'on' ? 1 : value == 'off' ? 0 : -1;
});

Engine::AdaptiveSmoothEdges::Choice ChoiceInAddress() {
    using Choice = Engine::AdaptiveSmoothEdges::Choice;
    switch (waterbloom_address_anti_alias()) {
    case 1:
        return Choice::ForcedOn;
    case 0:
        return Choice::ForcedOff;
    default:
        return Choice::Adaptive;
    }
}

} // namespace

PageQuality::PageQuality(Engine::GlRenderBackend& renderer)
    : _renderer(renderer), _smoothEdges(ChoiceInAddress()) {
    _renderer.SetSmoothEdges(_smoothEdges.IsOn());
}

void PageQuality::AfterDrawnFrame(double milliseconds) {
    if (!_smoothEdges.AddFrameInterval(milliseconds))
        return;
    _renderer.SetSmoothEdges(false);
    // Rounded to whole milliseconds: a median of 33.4 prints as 33.
    std::cout << "waterbloom: frames " << std::lround(_smoothEdges.MedianMilliseconds())
              << " ms apart with the anti-alias pass, under 60 a second: the pass is off for this visit "
                 "(?aa=on keeps it)"
              << std::endl;
}

} // namespace App
