/*
 * Turns seconds of playing into a normalised time and hands that to a pose function, which moves
 * the object. Both constructors end in one stored form, a pose that receives target transforms;
 * the curve factories build on the simpler one. NormalizedTimeAt and HasEndedAt read no playing
 * state, so the caller keeps the clock and passes their result on to Sample.
 */
#include "engine/Animation/AnimationClip.h"

#include "engine/Animation/PoseTargets.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Graphic.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> names;
    size_t start = 0;
    // "Arm/Hand" gives two names. An empty path gives an empty list, which stands for the object
    // itself, and a slash at the end adds no name.
    while (start < path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

uint64_t NextSerial() {
    // Clips may be made off the main thread, ahead of a stage.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

} // namespace

// An empty pose is passed on as an empty TargetedPose. Wrapped in the lambda it would count as
// set, and the check in the other constructor would miss it.
AnimationClip::AnimationClip(std::string name, float duration, WrapMode wrapMode, Pose pose)
    : AnimationClip(
          std::move(name), duration, wrapMode, {},
          pose ? TargetedPose([pose = std::move(pose)](float t, GameObject& object,
                                                       std::span<Transform* const>) { pose(t, object); })
               : TargetedPose()) {}

AnimationClip::AnimationClip(std::string name, float duration, WrapMode wrapMode,
                             std::vector<std::string> targetPaths, TargetedPose pose)
    : _name(std::move(name)), _duration(duration), _wrapMode(wrapMode), _pose(std::move(pose)),
      _serial(NextSerial()) {
    // Written as a negation so that NaN is refused too.
    if (!(duration >= 0.0f))
        throw std::invalid_argument("the clip '" + _name + "' needs a duration of 0 or more");
    if (!_pose)
        throw std::invalid_argument("the clip '" + _name + "' needs a pose function");
    for (const std::string& path : targetPaths)
        _targetPaths.push_back(SplitPath(path));
}

void AnimationClip::Sample(float normalizedTime, GameObject& object) const {
    PoseTargets targets;
    Sample(normalizedTime, object, targets);
}

void AnimationClip::Sample(float normalizedTime, GameObject& object, PoseTargets& targets) const {
    if (_targetPaths.empty()) {
        _pose(normalizedTime, object, {});
        return;
    }
    // The loan must outlive the pose call, which reads the transforms through it.
    const PoseTargets::Loan loan(targets, *this, object);
    _pose(normalizedTime, object, loan.Transforms());
}

AnimationClip AnimationClip::ScaleCurve(std::string name, AnimationCurve scale, WrapMode wrapMode) {
    // Read before the curve is moved into the lambda, which needs the length to turn t back into
    // curve seconds.
    const float duration = scale.Duration();
    return {std::move(name), duration, wrapMode,
            [scale = std::move(scale), duration](float t, GameObject& object) {
                object.GetTransform().SetLocalScale(scale.Evaluate(t * duration));
            }};
}

AnimationClip AnimationClip::ColorCurve(std::string name, glm::vec4 from, glm::vec4 to, AnimationCurve blend,
                                        WrapMode wrapMode) {
    const float duration = blend.Duration();
    return {std::move(name), duration, wrapMode,
            [from, to, blend = std::move(blend), duration](float t, GameObject& object) {
                if (auto* graphic = object.GetComponent<Graphic>())
                    graphic->SetColor(glm::mix(from, to, blend.Evaluate(t * duration)));
            }};
}

float AnimationClip::NormalizedTimeAt(float seconds) const {
    // Keeps the divisions below from dividing by zero, in every wrap mode.
    if (_duration <= 0.0f)
        return 1.0f;
    switch (_wrapMode) {
    case WrapMode::Loop:
        // With a duration of 2, 5 seconds give 0.5, and exactly 2 seconds give 0, not 1.
        return std::fmod(seconds, _duration) / _duration;
    case WrapMode::PingPong: {
        // One period is there and back: with a duration of 2, 3 seconds give phase 1.5, which
        // folds to 0.5 on the way back.
        const float phase = std::fmod(seconds, 2.0f * _duration) / _duration;
        return phase <= 1.0f ? phase : 2.0f - phase;
    }
    case WrapMode::Once:
        break;
    }
    return std::min(seconds / _duration, 1.0f);
}

bool AnimationClip::HasEndedAt(float seconds) const {
    return _wrapMode == WrapMode::Once && seconds >= _duration;
}

} // namespace Engine
