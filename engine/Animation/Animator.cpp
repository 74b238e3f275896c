/*
 * Runs one current state on a clock and poses its clip each frame, mixing it with held transforms
 * while a blend lasts. CrossFade switches the clip, records the pose to blend from and poses at
 * once; Update then moves the clock and goes through Settles or Pose. When a pose stands still the
 * animator goes idle and notes the game time, from which the next Update makes up the clock. Pose
 * functions may call back into CrossFade, so the order of steps, the play count and the retired
 * clips all serve to survive that.
 */
#include "engine/Animation/Animator.h"

#include "engine/Core/FrameActivity.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

// The first moment at or after seconds where a looping clip stands where its cycle starts.
float CycleEndFrom(const AnimationClip& clip, float seconds) {
    // A ping-pong clip is back at its start only after two lengths. With a period of 2, 3 seconds
    // round up to 4, while exactly 4 stays 4.
    const float period =
        clip.GetWrapMode() == WrapMode::PingPong ? 2.0f * clip.GetDuration() : clip.GetDuration();
    return period > 0.0f ? std::ceil(seconds / period) * period : seconds;
}

} // namespace

Animator::Animator() : _states(EmptyStates()) {}

// One empty table serves all new animators, so _states is not null before the first state is
// added.
const std::shared_ptr<const Animator::States>& Animator::EmptyStates() {
    static const std::shared_ptr<const States> EMPTY = std::make_shared<const States>();
    return EMPTY;
}

std::shared_ptr<const Animator::States> Animator::MakeStates(std::vector<AnimationClip> clips) {
    auto states = std::make_shared<States>();
    for (AnimationClip& clip : clips) {
        std::string name = clip.GetName();
        states->insert_or_assign(std::move(name), std::make_shared<const AnimationClip>(std::move(clip)));
    }
    return states;
}

void Animator::AddState(AnimationClip clip) {
    // The table may be shared: this animator's own copy takes the state.
    auto states = std::make_shared<States>(*_states);
    // Copied first, as the clip that owns the name is moved from in the next statement.
    std::string name = clip.GetName();
    states->insert_or_assign(std::move(name), std::make_shared<const AnimationClip>(std::move(clip)));
    SetStates(std::move(states));
}

void Animator::SetStates(std::shared_ptr<const States> states) {
    _states = std::move(states);
    // A playing state whose clip changed poses again.
    if (const auto current = _states->find(_current); current != _states->end() && current->second != _clip) {
        // Only the clip changes: clock, blend and play count run on. If the new table lacks the
        // current state, its old clip keeps playing, held by _clip.
        Switch(current->second);
        SetIdle(false);
    }
}

void Animator::CrossFade(std::string_view state, float normalisedTransitionDuration, int layer,
                         float normalisedTimeOffset) {
    if (layer != 0)
        throw std::invalid_argument("Animator on " + GetGameObject().GetName() + " has only layer 0");
    // Looked up before anything changes, so an unknown state leaves the current one playing.
    const AnimationClip& clip = Require(state);
    const Posing posing(*this);
    Switch(_states->find(state)->second);
    _current = clip.GetName();
    _seconds = normalisedTimeOffset * clip.GetDuration();
    _transition = normalisedTransitionDuration;
    // Also tells a Pose call further up the stack that its state has been replaced.
    ++_playCount;
    _restAt.reset();
    _atRest = false;
    _idleSince.reset();
    SetIdle(false);
    // Comes after Switch, since the new clip's targets decide what is held, and before Pose, which
    // overwrites the pose to blend from. A transition of 0.25 into a 2 second clip blends for 0.5
    // seconds.
    BlendFromHere(std::max(normalisedTransitionDuration, 0.0f) * clip.GetDuration());
    FrameActivity::ReportChange();
    Pose(clip);
}

float Animator::GetNormalisedTime() const {
    // Update does not run the clock while idle, so the time since then is added here without
    // changing it.
    return _clip ? _clip->NormalizedTimeAt(_seconds + IdleSeconds()) : 0.0f;
}

void Animator::Update() {
    if (!_clip) {
        GoIdle(false);
        return;
    }
    // Must come before the clock is read below, or a woken loop would resume at the phase where it
    // went idle.
    CatchUpOnIdleTime();
    const Posing posing(*this);
    const AnimationClip* const clip = _clip.get();
    const bool loops = clip->GetWrapMode() != WrapMode::Once;
    // Before the clock moves, so the blend back already moves in this frame.
    if (loops && _atRest && !FrameActivity::IsResting())
        Wake();
    // The frame that reaches a clip's end still moves.
    const bool moves = !_held.empty() || !clip->HasEndedAt(_seconds);
    const float previousSeconds = _seconds;
    _seconds += Time::DeltaTime();
    _blendElapsed += Time::DeltaTime();
    // Once the loop stands at its cycle's end there is nothing to pose, though the clock has
    // already moved on.
    if (loops && Settles(*clip, previousSeconds)) {
        GoIdle(true);
        return;
    }
    if (moves)
        FrameActivity::ReportChange();
    Pose(*clip);
    // A pose may have started another state.
    if (_clip.get() == clip && !loops && _held.empty() && clip->HasEndedAt(_seconds))
        GoIdle(false);
}

Animator::Posing::Posing(Animator& animator) : _animator(animator) {
    ++_animator._posing;
}

Animator::Posing::~Posing() {
    // Poses can nest when one starts another state, so retired clips are released only when the
    // outermost one is done.
    if (--_animator._posing == 0)
        _animator._retired.clear();
}

void Animator::Switch(std::shared_ptr<const AnimationClip> clip) {
    // The clip being replaced may own the function now running; destroying it here would pull that
    // function away mid-call.
    if (_posing > 0)
        _retired.push_back(std::move(_clip));
    _clip = std::move(clip);
}

void Animator::GoIdle(bool untilRestEnds) {
    _idleSince = Time::GameTimeExact();
    if (untilRestEnds)
        FrameActivity::IdleUntilRestEnds(*this);
    else
        SetIdle(true);
}

float Animator::IdleSeconds() const {
    return _idleSince ? static_cast<float>(Time::GameTimeExact() - *_idleSince) : 0.0f;
}

void Animator::CatchUpOnIdleTime() {
    if (!_idleSince)
        return;
    // This frame's own step is added by the caller.
    const auto missed = static_cast<float>(Time::GameTimeExact() - *_idleSince) - Time::DeltaTime();
    _idleSince.reset();
    if (missed <= 0.0f)
        return;
    _seconds += missed;
    _blendElapsed += missed;
}

void Animator::Wake() {
    _atRest = false;
    _restAt.reset();
    // Holds the resting pose and blends to the phase the clock has reached, so the object does not
    // jump.
    BlendFromHere(WAKE_BLEND_SECONDS);
}

bool Animator::Settles(const AnimationClip& clip, float previousSeconds) {
    if (!FrameActivity::IsResting()) {
        // A rest that ends before the cycle does drops its stopping point, and the next rest works
        // out a new one.
        _restAt.reset();
        return false;
    }
    if (!_restAt)
        _restAt = CycleEndFrom(clip, previousSeconds);
    if (_seconds < *_restAt)
        return false;
    // Runs once per rest: it drops an unfinished blend and poses exactly the stopping point, not
    // the slightly later time this frame reached.
    if (!_atRest) {
        _atRest = true;
        _held.clear();
        FrameActivity::ReportChange();
        Sample(clip, clip.NormalizedTimeAt(*_restAt));
    }
    return true;
}

void Animator::BlendFromHere(float seconds) {
    _held.clear();
    _blendSeconds = seconds;
    _blendElapsed = 0.0f;
    // With nothing held, Pose takes its short path and never divides by a zero blend length.
    if (_blendSeconds <= 0.0f)
        return;
    if (_clip->GetTargetPaths().empty()) {
        HoldTree(GetGameObject());
        return;
    }
    // A clip that names its targets poses nothing else: holding only them spares every frame of the blend
    // a look at each part of the object.
    const PoseTargets::Loan loan(_targets, *_clip, GetGameObject());
    // Two paths may lead to one transform. Held twice it would be mixed twice, moving only a
    // quarter of the way at weight 0.5.
    for (Transform* target : loan.Transforms())
        if (target && IsPosedHere(*target) && !IsHeld(*target))
            Hold(target->GetGameObject());
}

Animator::LocalPose Animator::LocalPose::Of(const Transform& transform) {
    return {transform.GetLocalPosition(), transform.GetLocalRotation(), transform.GetLocalScale()};
}

void Animator::Hold(GameObject& object) {
    Transform& transform = object.GetTransform();
    _held.push_back({&object, &transform, LocalPose::Of(transform)});
    _heldTreeVersion = Transform::TreeVersion();
}

void Animator::HoldTree(GameObject& object) {
    Hold(object);
    const Transform& transform = object.GetTransform();
    for (size_t index = 0; index < transform.GetChildCount(); ++index) {
        GameObject& child = transform.GetChild(index).GetGameObject();
        // Only children are tested, as the object at the top has this animator itself.
        if (!child.GetComponent<Animator>())
            HoldTree(child);
    }
}

bool Animator::IsPosedHere(const Transform& part) const {
    const Transform& own = GetTransform();
    // Climbs from the part to this object and stops before testing it, so part must be this object
    // or lie under it.
    for (const Transform* t = &part; t != &own; t = t->GetParent())
        if (t->GetGameObject().GetComponent<Animator>())
            return false;
    return true;
}

bool Animator::IsHeld(const Transform& part) const {
    return std::any_of(_held.begin(), _held.end(),
                       [&](const HeldPose& held) { return held.transform == &part; });
}

void Animator::FollowHeldTransforms() {
    // While the tree is unchanged the stored pointers still hold, which spares a lookup per part
    // on most frames of a blend.
    if (_heldTreeVersion == Transform::TreeVersion())
        return;
    _heldTreeVersion = Transform::TreeVersion();
    for (HeldPose& held : _held) {
        GameObject* object = held.object.Get();
        held.transform = object ? &object->GetTransform() : nullptr;
    }
}

void Animator::Pose(const AnimationClip& clip) {
    if (_held.empty()) {
        Sample(clip, clip.NormalizedTimeAt(_seconds));
        return;
    }
    FollowHeldTransforms();
    // Only what the clip itself sets is blended; a part it leaves alone (one a tween moves) stays as is.
    // The buffer is taken, not shared, for a pose that starts another state blends in there too.
    std::vector<LocalPose> before = std::move(_before);
    before.clear();
    // Taken before the sample, so that a difference afterwards shows what the clip has set. For a
    // part that is gone the held pose only fills the slot, keeping both lists at the same indices.
    for (const HeldPose& held : _held)
        before.push_back(held.transform ? LocalPose::Of(*held.transform) : held.pose);
    const int playing = _playCount;
    Sample(clip, clip.NormalizedTimeAt(_seconds));
    // A pose that started another state has handed the blend over to it.
    if (_playCount != playing)
        return;
    // The pose just run may have changed the tree, so the pointers are checked again before use.
    FollowHeldTransforms();
    // 0.1 seconds into a 0.4 second blend the weight is 0.25: a quarter of the new pose, the rest
    // from the held one.
    const float weight = std::min(_blendElapsed / _blendSeconds, 1.0f);
    for (size_t index = 0; index < _held.size(); ++index) {
        const HeldPose& held = _held[index];
        if (!held.transform)
            continue;
        const LocalPose& old = before[index];
        Transform& transform = *held.transform;
        // Position, rotation and scale are judged apart, so a clip that only scales leaves a
        // position moved by something else alone.
        if (transform.GetLocalPosition() != old.position)
            transform.SetLocalPosition(glm::mix(held.pose.position, transform.GetLocalPosition(), weight));
        if (transform.GetLocalRotation() != old.rotation)
            transform.SetLocalRotation(glm::slerp(held.pose.rotation, transform.GetLocalRotation(), weight));
        if (transform.GetLocalScale() != old.scale)
            transform.SetLocalScale(glm::mix(held.pose.scale, transform.GetLocalScale(), weight));
    }
    // At full weight the clip's own pose stands, and later frames skip the blend.
    if (weight >= 1.0f)
        _held.clear();
    // Hands the buffer back so the next frame can reuse its memory.
    _before = std::move(before);
}

void Animator::Sample(const AnimationClip& clip, float normalizedTime) {
    clip.Sample(normalizedTime, GetGameObject(), _targets);
}

const AnimationClip& Animator::Require(std::string_view name) const {
    const auto found = _states->find(name);
    if (found == _states->end())
        throw std::invalid_argument("Animator on " + GetGameObject().GetName() + " has no state \"" +
                                    std::string(name) + "\"");
    return *found->second;
}

} // namespace Engine
