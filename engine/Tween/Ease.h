#pragma once

namespace Engine {

// Named easing functions: each maps normalised time in [0, 1] to progress, 0 at 0 and 1 at 1.
// Back and Elastic overshoot in between.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
    InBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

// Progress of the ease at t; t outside [0, 1] is clamped.
float ApplyEase(Ease ease, float t);

} // namespace Engine
