#include "engine/Animation/AnimationClip.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Graphic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

AnimationClip::AnimationClip(std::string name, float duration, WrapMode wrapMode, Pose pose)
    : _name(std::move(name)), _duration(duration), _wrapMode(wrapMode), _pose(std::move(pose)) {
    if (!(duration >= 0.0f))
        throw std::invalid_argument("the clip '" + _name + "' needs a duration of 0 or more");
    if (!_pose)
        throw std::invalid_argument("the clip '" + _name + "' needs a pose function");
}

AnimationClip AnimationClip::ScaleCurve(std::string name, AnimationCurve scale, WrapMode wrapMode) {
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
    if (_duration <= 0.0f)
        return 1.0f;
    switch (_wrapMode) {
    case WrapMode::Loop:
        return std::fmod(seconds, _duration) / _duration;
    case WrapMode::PingPong: {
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
