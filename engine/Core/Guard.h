#pragma once

#include "engine/Core/Log.h"

#include <cstdio>

namespace Engine {

// Runs one engine callback: an exception is logged and the frame goes on. A logger that throws
// while reporting is the last resort and only gets a line on stderr.
template <typename F>
void Guarded(F&& callback) noexcept {
    try {
        callback();
    } catch (...) {
        try {
            LogCurrentException();
        } catch (...) {
            std::fputs("[Exception] the log handler failed while logging an exception\n", stderr);
        }
    }
}

} // namespace Engine
