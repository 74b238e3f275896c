#pragma once

#include "engine/Core/Guard.h"

#include <utility>

namespace Sdk {

// A service call made for the game, which a platform never throws into: whatever escapes is logged and the
// fallback answered.
template <typename R, typename F>
R Shielded(R fallback, F&& call) noexcept {
    R answer = std::move(fallback);
    Engine::Guarded([&] { answer = call(); });
    return answer;
}

} // namespace Sdk
