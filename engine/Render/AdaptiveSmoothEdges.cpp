/*
 * Passes frame intervals through a settling countdown into a ring of recent ones, and switches off
 * once the ring is full and its median is too slow.
 */
#include "engine/Render/AdaptiveSmoothEdges.h"

#include <algorithm>

namespace Engine {

AdaptiveSmoothEdges::AdaptiveSmoothEdges(Choice choice)
    : _adaptive(choice == Choice::Adaptive), _on(choice != Choice::ForcedOff) {}

bool AdaptiveSmoothEdges::AddFrameInterval(double milliseconds) {
    if (!_adaptive || !_on)
        return false;
    if (_settleLeft > 0) {
        --_settleLeft;
        return false;
    }
    _intervals[_next] = milliseconds;
    _next = (_next + 1) % WATCHED_FRAMES;
    _count = std::min(_count + 1, WATCHED_FRAMES);
    if (_count < WATCHED_FRAMES || MedianMilliseconds() <= SLOW_FRAME_MILLISECONDS)
        return false;
    _on = false;
    return true;
}

void AdaptiveSmoothEdges::Settle() {
    _settleLeft = SETTLE_FRAMES;
    // Old intervals stay in the array but no longer count; filling restarts at index 0, so the
    // first _count entries are the valid ones.
    _count = 0;
    _next = 0;
}

double AdaptiveSmoothEdges::MedianMilliseconds() const {
    if (_count == 0)
        return 0.0;
    // nth_element reorders, so it works on a copy. Of 60 intervals it picks index 29, the lower of
    // the two middle ones.
    std::array<double, WATCHED_FRAMES> sorted = _intervals;
    const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(_count);
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>((_count - 1) / 2);
    std::nth_element(sorted.begin(), middle, end);
    return *middle;
}

} // namespace Engine
