/*
 * Turns normalised time into eased progress with closed formulas and no stored state. ApplyEase
 * settles both ends first, then picks one formula by enumerator, leaving only the bounce to a
 * helper. The quad, cubic and back Out forms are their In forms mirrored through u = 1 - t.
 */
#include "engine/Tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The usual Back overshoot: about 10% past the end.
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;

// From the second hop on, t is shifted to the hop's centre and the added constant is its low
// point: t = 0.5 gives 7.5625 * 0.04545 squared + 0.75, about 0.766. Neighbouring hops meet at 1.
float OutBounce(float t) {
    // Four parabolic hops, each lower than the last, landing at 1.
    constexpr float STRENGTH = 7.5625f;
    constexpr float WIDTH = 2.75f;
    if (t < 1.0f / WIDTH)
        return STRENGTH * t * t;
    if (t < 2.0f / WIDTH) {
        t -= 1.5f / WIDTH;
        return STRENGTH * t * t + 0.75f;
    }
    if (t < 2.5f / WIDTH) {
        t -= 2.25f / WIDTH;
        return STRENGTH * t * t + 0.9375f;
    }
    t -= 2.625f / WIDTH;
    return STRENGTH * t * t + 0.984375f;
}

} // namespace

// NaN fails the negated comparison and so yields 0.
float ApplyEase(Ease ease, float t) {
    // Exact ends for every ease, so a tween's last frame lands on its end value.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    const float u = 1.0f - t;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - u * u;
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - u * u * u;
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::InSine:
        return 1.0f - std::cos(t * PI / 2.0f);
    case Ease::OutSine:
        return std::sin(t * PI / 2.0f);
    case Ease::InOutSine:
        return (1.0f - std::cos(t * PI)) / 2.0f;
    case Ease::OutBack:
        return 1.0f - u * u * ((BACK + 1.0f) * u - BACK);
    case Ease::InBack:
        return t * t * ((BACK + 1.0f) * t - BACK);
    // Each half is a Back ease at double speed and half height; both give 0.5 at the middle, so
    // they join.
    case Ease::InOutBack: {
        if (t < 0.5f) {
            const float s = 2.0f * t;
            return s * s * ((BACK_IN_OUT + 1.0f) * s - BACK_IN_OUT) / 2.0f;
        }
        const float s = 2.0f * u;
        return 1.0f - s * s * ((BACK_IN_OUT + 1.0f) * s - BACK_IN_OUT) / 2.0f;
    }
    case Ease::OutElastic:
        // Just before t = 1 this is still about 1.0005; the end check above supplies the exact 1.
        return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * PI / 3.0f)) + 1.0f;
    case Ease::OutBounce:
        return OutBounce(t);
    }
    // Reached only by a value outside the enumerators.
    return t;
}

} // namespace Engine
