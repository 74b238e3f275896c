#include "engine/Tween/Tweens.h"

#include "engine/Core/FrameActivity.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Guard.h"
#include "engine/Core/Transform.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
namespace {

enum class Kind : uint8_t { Move, LocalMove, Rotate, LocalRotate, Scale, Value, Call };

struct Tween {
    TweenId id;
    Kind kind = Kind::Value;
    ObjectId target; // the object whose death ends the tween
    ObjectId owner;  // also found by KillTarget: a transform's game object
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    bool unscaled = false;
    bool started = false;
    bool ended = false;
    bool completing = false; // on its last step: another Kill(complete) from its own setter must not recurse
    Ease ease = Ease::OutQuad;
    std::optional<AnimationCurve> curve;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::function<void(glm::vec4)> setter;
    std::function<void()> call;
    std::function<void()> onComplete;
};

// Each tween lives in its own allocation, so a callback that adds tweens (growing the list) never
// moves the tween whose callback is running.
struct TweenState {
    std::vector<std::unique_ptr<Tween>> tweens; // in creation order, so sorted by id
    std::vector<std::unique_ptr<Tween>> graveyard;
    uint64_t nextId = 1;
    int busy = 0; // > 0 while a tween callback may be on the stack: ended tweens are only marked
    bool advancing = false;
    bool dirty = false; // some tween ended and is still in the list
};

TweenState& ActiveTweens() {
    static TweenState state;
    return state;
}

float NonNegative(float seconds) {
    return seconds > 0.0f ? seconds : 0.0f;
}

bool IsTransformKind(Kind kind) {
    return kind <= Kind::Scale;
}

// Whether the target still lives; for a transform tween also the transform, fresh from its id.
bool Resolve(const Tween& tween, Transform*& transform) {
    if (IsTransformKind(tween.kind)) {
        transform = static_cast<Transform*>(Object::Find(tween.target));
        return transform != nullptr;
    }
    transform = nullptr;
    return tween.target.IsNull() || Object::Find(tween.target) != nullptr;
}

bool IsLive(const Tween& tween) {
    Transform* transform = nullptr;
    return !tween.ended && Resolve(tween, transform);
}

Tween* Find(TweenId id) {
    auto& tweens = ActiveTweens().tweens;
    const auto it =
        std::lower_bound(tweens.begin(), tweens.end(), id.value,
                         [](const std::unique_ptr<Tween>& t, uint64_t value) { return t->id.value < value; });
    return it != tweens.end() && (*it)->id == id ? it->get() : nullptr;
}

// The tween behind id while it can still be configured.
Tween* FindRunning(TweenId id) {
    Tween* tween = Find(id);
    return tween && !tween->ended ? tween : nullptr;
}

void End(Tween& tween) {
    tween.ended = true;
    ActiveTweens().dirty = true;
}

// Exact at the end, so the last frame lands on the end value whatever the rounding.
template <typename V>
V Lerp(V from, V to, float s) {
    return s == 1.0f ? to : from + (to - from) * s;
}

glm::quat Slerp(glm::quat from, glm::quat to, float s) {
    return s == 1.0f ? to : glm::slerp(from, to, s);
}

void Start(Tween& tween, Transform* transform) {
    tween.started = true;
    switch (tween.kind) {
    case Kind::Move:
        tween.from = glm::vec4(transform->GetPosition(), 0.0f);
        break;
    case Kind::LocalMove:
        tween.from = glm::vec4(transform->GetLocalPosition(), 0.0f);
        break;
    case Kind::Scale:
        tween.from = glm::vec4(transform->GetLocalScale(), 0.0f);
        break;
    case Kind::Rotate:
    case Kind::LocalRotate:
        tween.fromRotation =
            tween.kind == Kind::Rotate ? transform->GetRotation() : transform->GetLocalRotation();
        // q and -q are the same rotation; the one on our side of the sphere is the short way.
        if (glm::dot(tween.fromRotation, tween.toRotation) < 0.0f)
            tween.toRotation = -tween.toRotation;
        break;
    case Kind::Value:
    case Kind::Call:
        break;
    }
}

float Eased(const Tween& tween, float progress) {
    return tween.curve ? tween.curve->Evaluate(progress * tween.curve->Duration())
                       : ApplyEase(tween.ease, progress);
}

// Sets the value at eased progress s; false when a setter threw.
bool Apply(Tween& tween, Transform* transform, float s) {
    switch (tween.kind) {
    case Kind::Move:
        transform->SetPosition(Lerp(glm::vec3(tween.from), glm::vec3(tween.to), s));
        return true;
    case Kind::LocalMove:
        transform->SetLocalPosition(Lerp(glm::vec3(tween.from), glm::vec3(tween.to), s));
        return true;
    case Kind::Scale:
        transform->SetLocalScale(Lerp(glm::vec3(tween.from), glm::vec3(tween.to), s));
        return true;
    case Kind::Rotate:
        transform->SetRotation(Slerp(tween.fromRotation, tween.toRotation, s));
        return true;
    case Kind::LocalRotate:
        transform->SetLocalRotation(Slerp(tween.fromRotation, tween.toRotation, s));
        return true;
    case Kind::Value: {
        bool ok = false;
        Guarded([&] {
            tween.setter(Lerp(tween.from, tween.to, s));
            ok = true;
        });
        return ok;
    }
    case Kind::Call:
        return true;
    }
    return true;
}

// Ends the tween, running its call and completion; a call that throws skips the completion.
void Finish(Tween& tween) {
    End(tween);
    bool ok = true;
    if (tween.call) {
        ok = false;
        Guarded([&] {
            tween.call();
            ok = true;
        });
    }
    if (ok && tween.onComplete)
        Guarded(tween.onComplete);
}

// Poses the tween at progress and finishes it at 1. The setter may kill the tween or destroy its target.
void Reach(Tween& tween, Transform* transform, float progress) {
    FrameActivity::ReportChange();
    if (progress >= 1.0f)
        tween.completing = true;
    if (!Apply(tween, transform, Eased(tween, progress))) {
        End(tween);
        return;
    }
    if (tween.ended || progress < 1.0f)
        return;
    if (!Resolve(tween, transform)) {
        End(tween);
        return;
    }
    Finish(tween);
}

void Step(Tween& tween, float delta) {
    Transform* transform = nullptr;
    if (!Resolve(tween, transform)) {
        End(tween);
        return;
    }
    if (!tween.started) {
        tween.delay -= delta;
        if (tween.delay > 0.0f)
            return;
        delta = -tween.delay; // the part of this frame after the delay ended
        tween.delay = 0.0f;
        Start(tween, transform);
    }
    tween.elapsed = std::min(tween.elapsed + delta, tween.duration);
    Reach(tween, transform, tween.elapsed < tween.duration ? tween.elapsed / tween.duration : 1.0f);
}

void KillOne(Tween& tween, bool complete) {
    Transform* transform = nullptr;
    if (complete && tween.completing)
        return; // already on its way to the end, from further up the stack
    if (!complete || !Resolve(tween, transform)) {
        End(tween);
        return;
    }
    if (!tween.started)
        Start(tween, transform);
    tween.elapsed = tween.duration;
    Reach(tween, transform, 1.0f);
}

// Removes ended tweens unless a callback is still on the stack.
void Compact() {
    TweenState& s = ActiveTweens();
    if (s.busy > 0 || !s.dirty)
        return;
    s.dirty = false;
    ++s.busy;
    size_t kept = 0;
    for (size_t i = 0; i < s.tweens.size(); ++i) {
        if (s.tweens[i]->ended)
            s.graveyard.push_back(std::move(s.tweens[i]));
        else if (kept++ != i)
            s.tweens[kept - 1] = std::move(s.tweens[i]);
    }
    s.tweens.erase(s.tweens.begin() + static_cast<std::ptrdiff_t>(kept), s.tweens.end());
    // Destroying callbacks runs the destructors of their captures, which may call back in here;
    // the list is consistent by now.
    while (!s.graveyard.empty()) {
        std::unique_ptr<Tween> dead = std::move(s.graveyard.back());
        s.graveyard.pop_back();
        dead.reset();
    }
    --s.busy;
    Compact();
}

// Runs a mutation that may call user code, then removes what ended.
template <typename F>
auto Mutate(F&& mutate) {
    TweenState& s = ActiveTweens();
    ++s.busy;
    struct Leave {
        TweenState& s;
        ~Leave() {
            --s.busy;
            Compact();
        }
    } leave{s};
    return mutate();
}

Tween& Create(Kind kind, float duration) {
    TweenState& s = ActiveTweens();
    Tween& tween = *s.tweens.emplace_back(std::make_unique<Tween>());
    tween.id = TweenId{s.nextId++};
    tween.kind = kind;
    tween.duration = NonNegative(duration);
    return tween;
}

TweenHandle CreateForTransform(Kind kind, Transform& transform, glm::vec3 to, glm::quat toRotation,
                               float duration) {
    Tween& tween = Create(kind, duration);
    tween.target = transform.GetId();
    tween.owner = transform.GetGameObject().GetId();
    tween.to = glm::vec4(to, 0.0f);
    tween.toRotation = glm::normalize(toRotation);
    return TweenHandle(tween.id);
}

TweenHandle CreateValue(glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> setter,
                        ObjectId target) {
    Tween& tween = Create(Kind::Value, duration);
    tween.target = target;
    tween.from = from;
    tween.to = to;
    tween.setter = std::move(setter);
    return TweenHandle(tween.id);
}

} // namespace

TweenHandle Tweens::Move(Transform& transform, glm::vec3 to, float duration) {
    return CreateForTransform(Kind::Move, transform, to, {}, duration);
}

TweenHandle Tweens::LocalMove(Transform& transform, glm::vec3 to, float duration) {
    return CreateForTransform(Kind::LocalMove, transform, to, {}, duration);
}

TweenHandle Tweens::Rotate(Transform& transform, glm::quat to, float duration) {
    return CreateForTransform(Kind::Rotate, transform, {}, to, duration);
}

TweenHandle Tweens::LocalRotate(Transform& transform, glm::quat to, float duration) {
    return CreateForTransform(Kind::LocalRotate, transform, {}, to, duration);
}

TweenHandle Tweens::Scale(Transform& transform, glm::vec3 to, float duration) {
    return CreateForTransform(Kind::Scale, transform, to, {}, duration);
}

TweenHandle Tweens::Value(float from, float to, float duration, std::function<void(float)> setter,
                          ObjectId target) {
    return CreateValue(
        glm::vec4(from), glm::vec4(to), duration,
        [setter = std::move(setter)](glm::vec4 value) { setter(value.x); }, target);
}

TweenHandle Tweens::Value(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter,
                          ObjectId target) {
    return CreateValue(
        glm::vec4(from, 0.0f), glm::vec4(to, 0.0f), duration,
        [setter = std::move(setter)](glm::vec4 value) { setter(glm::vec3(value)); }, target);
}

TweenHandle Tweens::Value(glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> setter,
                          ObjectId target) {
    return CreateValue(from, to, duration, std::move(setter), target);
}

TweenHandle Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    Tween& tween = Create(Kind::Call, 0.0f);
    tween.delay = NonNegative(delay);
    tween.unscaled = unscaled;
    tween.call = std::move(callback);
    return TweenHandle(tween.id);
}

void Tweens::Kill(TweenId id, bool complete) {
    Mutate([&] {
        if (Tween* tween = FindRunning(id))
            KillOne(*tween, complete);
    });
}

int Tweens::KillTarget(ObjectId target, bool complete) {
    if (target.IsNull())
        return 0;
    return Mutate([&] {
        int killed = 0;
        // By index up to today's end: completions may add tweens, and those stay.
        const size_t count = ActiveTweens().tweens.size();
        for (size_t i = 0; i < count; ++i) {
            Tween& tween = *ActiveTweens().tweens[i];
            if (tween.ended || (tween.target != target && tween.owner != target))
                continue;
            killed += IsLive(tween) ? 1 : 0;
            KillOne(tween, complete);
        }
        return killed;
    });
}

bool Tweens::IsActive(TweenId id) {
    const Tween* tween = Find(id);
    return tween && IsLive(*tween);
}

bool Tweens::IsTweening(ObjectId target) {
    if (target.IsNull())
        return false;
    return std::any_of(ActiveTweens().tweens.begin(), ActiveTweens().tweens.end(),
                       [&](const std::unique_ptr<Tween>& t) {
                           return (t->target == target || t->owner == target) && IsLive(*t);
                       });
}

size_t Tweens::ActiveCount() {
    const auto& tweens = ActiveTweens().tweens;
    return static_cast<size_t>(std::count_if(tweens.begin(), tweens.end(),
                                             [](const std::unique_ptr<Tween>& t) { return IsLive(*t); }));
}

void Tweens::Advance(float scaledDelta, float unscaledDelta) {
    TweenState& s = ActiveTweens();
    if (s.advancing)
        return;
    s.advancing = true;
    scaledDelta = NonNegative(scaledDelta);
    unscaledDelta = NonNegative(unscaledDelta);
    Mutate([&] {
        // By index over today's tweens: the list only grows while callbacks run, and new tweens wait.
        const size_t count = s.tweens.size();
        for (size_t i = 0; i < count; ++i) {
            Tween& tween = *s.tweens[i];
            if (!tween.ended)
                Step(tween, tween.unscaled ? unscaledDelta : scaledDelta);
        }
    });
    s.advancing = false;
}

void Tweens::Reset() {
    Mutate([] {
        for (const auto& tween : ActiveTweens().tweens)
            End(*tween);
    });
}

void Tweens::SetEase(TweenId id, Ease ease) {
    if (Tween* tween = FindRunning(id)) {
        tween->ease = ease;
        tween->curve.reset();
    }
}

void Tweens::SetEase(TweenId id, const AnimationCurve& curve) {
    if (Tween* tween = FindRunning(id))
        tween->curve = curve;
}

void Tweens::SetDelay(TweenId id, float seconds) {
    if (Tween* tween = FindRunning(id); tween && !tween->started)
        tween->delay = NonNegative(seconds);
}

void Tweens::SetUnscaled(TweenId id, bool unscaled) {
    if (Tween* tween = FindRunning(id))
        tween->unscaled = unscaled;
}

void Tweens::SetOnComplete(TweenId id, std::function<void()> callback) {
    // Swapped, so the old callback's captures die after we are done with the tween.
    if (Tween* tween = FindRunning(id))
        std::swap(tween->onComplete, callback);
}

void Tweens::SetTarget(TweenId id, ObjectId target) {
    if (Tween* tween = FindRunning(id); tween && !IsTransformKind(tween->kind))
        tween->target = target;
}

} // namespace Engine
