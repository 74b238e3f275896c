#include "PageAutoplay.h"

#include "engine/Core/Frame.h"

#include <emscripten.h>

#include <functional>
#include <iostream>
#include <utility>

namespace App {

PageAutoplay::PageAutoplay(int32_t levels) : _run(levels, std::cout) {}

void PageAutoplay::RunFrame(float seconds) {
    if (_run.IsOver()) {
        Engine::Step(seconds);
        return;
    }
    // Frames between two displays would show nowhere: the scene is drawn once, as the last of them left it.
    Engine::FrameHooks& hooks = Engine::GetFrameHooks();
    std::function<void()> render = std::exchange(hooks.render, nullptr);
    const double started = emscripten_get_now();
    while (_run.StepFrame() && emscripten_get_now() - started < FRAME_BUDGET_MILLISECONDS) {
    }
    hooks.render = std::move(render);
    if (hooks.render)
        hooks.render();
}

} // namespace App
