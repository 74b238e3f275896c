/*
 * Forwards each call to Tweens with the stored id, which is looked up afresh every time, so the
 * handle never holds a pointer to the tween.
 */
#include "engine/Tween/TweenHandle.h"

#include "engine/Tween/Tweens.h"

namespace Engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    Tweens::SetEase(_id, ease);
    return *this;
}

TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve) {
    Tweens::SetEase(_id, curve);
    return *this;
}

// Negative or NaN seconds become 0 in Tweens.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    Tweens::SetDelay(_id, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    Tweens::SetUnscaled(_id, unscaled);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    Tweens::SetOnComplete(_id, std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::SetTarget(ObjectId target) {
    Tweens::SetTarget(_id, target);
    return *this;
}

// With complete, the setter and completion can run before this returns.
void TweenHandle::Kill(bool complete) {
    Tweens::Kill(_id, complete);
}

// Turns false as soon as the target is gone.
bool TweenHandle::IsActive() const {
    return Tweens::IsActive(_id);
}

} // namespace Engine
