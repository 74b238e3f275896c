#include "engine/Animation/Animator.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

#include <stdexcept>

namespace Engine {

void Animator::AddState(AnimationClip clip) {
    auto shared = std::make_shared<const AnimationClip>(std::move(clip));
    if (_current == shared->GetName())
        _clip = shared;
    _states.insert_or_assign(shared->GetName(), std::move(shared));
}

void Animator::CrossFade(std::string_view state, float normalisedTransitionDuration, int layer,
                         float normalisedTimeOffset) {
    if (layer != 0)
        throw std::invalid_argument("Animator on " + GetGameObject().GetName() + " has only layer 0");
    const AnimationClip& clip = Require(state);
    _clip = _states.find(state)->second;
    _current = clip.GetName();
    _seconds = normalisedTimeOffset * clip.GetDuration();
    _transition = normalisedTransitionDuration;
    ++_playCount;
    clip.Sample(clip.NormalizedTimeAt(_seconds), GetGameObject());
}

float Animator::GetNormalisedTime() const {
    return _clip ? _clip->NormalizedTimeAt(_seconds) : 0.0f;
}

void Animator::Update() {
    if (!_clip)
        return;
    // Held, so a state replaced from inside its own pose lives until the pose returns.
    const std::shared_ptr<const AnimationClip> clip = _clip;
    _seconds += Time::DeltaTime();
    clip->Sample(clip->NormalizedTimeAt(_seconds), GetGameObject());
}

const AnimationClip& Animator::Require(std::string_view name) const {
    const auto found = _states.find(name);
    if (found == _states.end())
        throw std::invalid_argument("Animator on " + GetGameObject().GetName() + " has no state \"" +
                                    std::string(name) + "\"");
    return *found->second;
}

} // namespace Engine
