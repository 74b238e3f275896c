#pragma once

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/PoseTargets.h"
#include "engine/Core/Component.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// The legacy clip player: clips registered by name pose this object, one at a time, in game time (so a
// paused game pauses them). A clip played in a frame first advances in the next frame's Update.
class Animation final : public Component {
public:
    // A clip under a name already taken replaces that clip, also while it plays.
    void AddClip(AnimationClip clip, std::string name);
    // Null when no clip has that name; valid until that name gets another clip.
    const AnimationClip* GetClip(std::string_view name) const;
    // Replaces the clip playing and poses the object at the new clip's start.
    // Throws std::invalid_argument when no clip has that name.
    void Play(std::string_view name);
    // The object keeps the pose it has.
    void Stop();
    bool IsPlaying() const { return !_playing.empty(); }
    bool IsPlaying(std::string_view name) const { return IsPlaying() && _playing == name; }

    void Update() override;

private:
    std::shared_ptr<const AnimationClip> Find(std::string_view name) const;
    void PoseNow(const AnimationClip& clip);

    // Shared, so a clip replaced by its own pose function lives until that call returns.
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> _clips;
    std::string _playing; // empty when stopped
    float _time = 0.0f;
    uint64_t _playFrame = 0;
    PoseTargets _targets;
};

} // namespace Engine
