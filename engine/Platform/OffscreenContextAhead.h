#pragma once

#include "engine/Platform/OffscreenContext.h"

#include <glm/glm.hpp>

#include <functional>
#include <future>
#include <memory>

namespace Engine {

// An OffscreenContext made on a thread of its own, started at once: mapping the GL libraries and starting the
// driver take most of a picture's start, and go on beside whatever the caller does until it takes the
// context.
class OffscreenContextAhead {
public:
    using Maker = std::function<std::unique_ptr<OffscreenContext>()>;

    // size: the picture's, in pixels, which the Screen takes at once, so that what is built meanwhile is laid
    // out for it. make: gives a context current on no thread (OffscreenContext::MakeUnbound); tests give
    // their own.
    explicit OffscreenContextAhead(glm::ivec2 size, Maker make = &OffscreenContext::MakeUnbound);
    // Waits for the thread; a context not taken is destroyed.
    ~OffscreenContextAhead();
    OffscreenContextAhead(const OffscreenContextAhead&) = delete;
    OffscreenContextAhead& operator=(const OffscreenContextAhead&) = delete;

    // Waits for the context and makes it current on the calling thread. When the thread could not make one,
    // makes it here, and throws std::runtime_error as OffscreenContext does when that fails too. Once only.
    std::unique_ptr<OffscreenContext> Take();

private:
    Maker _make;
    std::future<std::unique_ptr<OffscreenContext>> _made;
};

} // namespace Engine
