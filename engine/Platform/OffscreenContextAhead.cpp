#include "engine/Platform/OffscreenContextAhead.h"

#include "engine/Input/Screen.h"

#include <exception>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace Engine {

OffscreenContextAhead::OffscreenContextAhead(glm::ivec2 size, Maker make) : _make(std::move(make)) {
    Screen::SetSize(size.x, size.y);
    try {
        _made = std::async(std::launch::async, _make);
    } catch (const std::system_error&) {
        // No thread to spare: Take makes the context itself.
    }
}

OffscreenContextAhead::~OffscreenContextAhead() {
    if (_made.valid())
        _made.wait();
}

std::unique_ptr<OffscreenContext> OffscreenContextAhead::Take() {
    std::unique_ptr<OffscreenContext> context;
    if (_made.valid()) {
        try {
            context = _made.get();
        } catch (const std::exception&) {
            // Tried again here, on the drawing thread itself, which asks nothing of the driver's hand-over
            // between threads: where this fails too, its reason is the one the caller sees.
        }
    }
    if (!context)
        context = _make();
    context->MakeCurrent();
    return context;
}

} // namespace Engine
