/*
 * Plays one clip at a time, remembered by name together with a clock. Play restarts the clock and
 * poses at once, Update adds the frame's time and poses again, and both end in PoseNow, which also
 * stops a finished clip. An Update that finds nothing playing puts the component to idle, and Play
 * wakes it.
 */
#include "engine/Animation/Animation.h"

#include "engine/Core/FrameActivity.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

#include <stdexcept>

namespace Engine {

void Animation::AddClip(AnimationClip clip, std::string name) {
    _clips.insert_or_assign(std::move(name), std::make_shared<const AnimationClip>(std::move(clip)));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    return Find(name).get();
}

std::shared_ptr<const AnimationClip> Animation::Find(std::string_view name) const {
    const auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : it->second;
}

void Animation::Play(std::string_view name) {
    const std::shared_ptr<const AnimationClip> clip = Find(name);
    if (!clip)
        throw std::invalid_argument("no clip named '" + std::string(name) + "' on '" +
                                    GetGameObject().GetName() + "'");
    _playing = name;
    _time = 0.0f;
    _playFrame = Time::FrameCount();
    SetIdle(false);
    PoseNow(*clip);
}

void Animation::Stop() {
    _playing.clear();
}

void Animation::Update() {
    if (!IsPlaying()) {
        // Nothing to do until a clip plays.
        SetIdle(true);
        return;
    }
    if (Time::FrameCount() == _playFrame)
        return;
    // Looked up anew each frame, so a clip replaced under the same name takes over at the current
    // time. AddClip never removes a name, so the one Play accepted is still found.
    const std::shared_ptr<const AnimationClip> clip = Find(_playing);
    _time += Time::DeltaTime();
    PoseNow(*clip);
}

void Animation::PoseNow(const AnimationClip& clip) {
    FrameActivity::ReportChange();
    // Stopped before posing, so a pose that throws at the end does not throw again every frame.
    if (clip.HasEndedAt(_time))
        Stop();
    clip.Sample(clip.NormalizedTimeAt(_time), GetGameObject(), _targets);
}

} // namespace Engine
