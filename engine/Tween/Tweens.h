#pragma once

#include "engine/Core/Object.h"
#include "engine/Tween/AnimationCurve.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/TweenHandle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <functional>

namespace Engine {

class Transform;

// Every running tween and delayed call. Tweens hold ids, never pointers: one whose target is destroyed
// ends silently, with no further setter call and no completion. Tweens may be created and killed from
// inside any setter or completion; one created during Advance first moves in the next Advance.
class Tweens {
public:
    // Transform tweens target the transform and are also found by its game object's id.
    // Start values are read when the tween starts (after its delay), not when it is created.
    static TweenHandle Move(Transform& transform, glm::vec3 to, float duration);
    static TweenHandle LocalMove(Transform& transform, glm::vec3 to, float duration);
    // Slerps the shortest way round.
    static TweenHandle Rotate(Transform& transform, glm::quat to, float duration);
    static TweenHandle LocalRotate(Transform& transform, glm::quat to, float duration);
    static TweenHandle Scale(Transform& transform, glm::vec3 to, float duration);

    // Calls setter with the eased value every frame; a non-null target ties the tween to that object.
    // A setter that throws ends its tween (logged, no completion).
    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter,
                             ObjectId target = {});
    static TweenHandle Value(glm::vec3 from, glm::vec3 to, float duration,
                             std::function<void(glm::vec3)> setter, ObjectId target = {});
    static TweenHandle Value(glm::vec4 from, glm::vec4 to, float duration,
                             std::function<void(glm::vec4)> setter, ObjectId target = {});
    // Runs callback once after delay seconds of game time, or of real time when unscaled.
    static TweenHandle DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);

    static void Kill(TweenId id, bool complete = false);
    // Kills every tween whose target is this object (a transform or its game object); returns how many.
    static int KillTarget(ObjectId target, bool complete = false);
    static bool IsActive(TweenId id);
    static bool IsTweening(ObjectId target);
    static size_t ActiveCount();

    // The frame's tween step. Calls from inside a tween callback are ignored.
    static void Advance(float scaledDelta, float unscaledDelta);
    // Drops every tween without running anything.
    static void Reset();

private:
    friend class TweenHandle;

    static void SetEase(TweenId id, Ease ease);
    static void SetEase(TweenId id, const AnimationCurve& curve);
    static void SetDelay(TweenId id, float seconds);
    static void SetUnscaled(TweenId id, bool unscaled);
    static void SetOnComplete(TweenId id, std::function<void()> callback);
    static void SetTarget(TweenId id, ObjectId target);
};

} // namespace Engine
