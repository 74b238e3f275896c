#pragma once

#include "engine/Core/Object.h"
#include "engine/Tween/Ease.h"

#include <cstdint>
#include <functional>

namespace Engine {

class AnimationCurve;

// Names one tween. Ids are never reused, not even across Tweens::Reset, so an old id stays dead.
struct TweenId {
    uint64_t value = 0;

    bool operator==(const TweenId&) const = default;
    explicit operator bool() const { return value != 0; }
};

// A fluent view of one tween, by id. Every call on a finished or killed tween does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : _id(id) {}

    // Replaces the curve ease too; the default is OutQuad.
    TweenHandle& SetEase(Ease ease);
    // Progress at normalised time t is curve.Evaluate(t * curve.Duration()); the curve is copied.
    TweenHandle& SetEase(const AnimationCurve& curve);
    // Waits this long before starting; start values are read when it starts. No effect once started.
    TweenHandle& SetDelay(float seconds);
    // Advances by real time, so it runs while the time scale is 0.
    TweenHandle& SetUnscaled(bool unscaled = true);
    // Runs once when the tween reaches its end; replaces an earlier callback.
    TweenHandle& OnComplete(std::function<void()> callback);
    // Also ends the tween silently when target is destroyed, and lets KillTarget(target) find it.
    // For value tweens and delayed calls; Transform tweens keep their transform.
    TweenHandle& SetTarget(ObjectId target);

    // Stops where it is; complete jumps to the end and runs the completion (a delayed call runs too).
    void Kill(bool complete = false);
    bool IsActive() const;
    TweenId GetId() const { return _id; }

private:
    TweenId _id;
};

} // namespace Engine
