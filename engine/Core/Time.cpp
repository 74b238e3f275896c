/*
 * Advances the frame clock: at time scale 0.5, a frame of 0.02 s adds 0.02 to real time and 0.01
 * to game time.
 */
#include "engine/Core/Time.h"

#include <stdexcept>

namespace Engine {

void Time::SetTimeScale(float scale) {
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(scale >= 0.0f))
        throw std::invalid_argument("time scale must be zero or positive");
    _timeScale = scale;
}

void Time::BeginFrame(float unscaledDelta) {
    if (!(unscaledDelta >= 0.0f))
        unscaledDelta = 0.0f;
    ++_frameCount;
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * _timeScale;
    _unscaledTime += unscaledDelta;
    _gameTime += _deltaTime;
}

void Time::Reset() {
    _gameTime = _unscaledTime = _levelLoadTime = 0.0;
    _deltaTime = _unscaledDeltaTime = 0.0f;
    _timeScale = 1.0f;
    _frameCount = 0;
    _targetFrameRate = -1;
}

} // namespace Engine
