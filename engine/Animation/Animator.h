#pragma once

#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/PoseTargets.h"
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// Plays named states, each a procedural clip posing this object and its children, in game time. One layer
// (0) is kept; a cross-fade switches to the new state at once and blends from the pose at the switch to
// the new state's over the transition. Children under an animator of their own are left to it. While the
// engine rests, a looping state plays to the end of its cycle and stands there; its clock runs on, so when
// the rest ends it blends back in at its own phase.
class Animator final : public Component {
public:
    // Seconds a state woken from its rest takes to blend back into its cycle.
    static constexpr float WAKE_BLEND_SECONDS = 0.4f;

    // States by name. Clips never change once made, so animators that play the same states share one table.
    using States = std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>;

    Animator();

    // Each clip a state under its own name; a later clip of a name replaces an earlier one.
    static std::shared_ptr<const States> MakeStates(std::vector<AnimationClip> clips);
    // A state under a name already taken replaces it. The state's name is the clip's.
    void AddState(AnimationClip clip);
    // Replaces every state by the table's, which other animators may share.
    void SetStates(std::shared_ptr<const States> states);
    bool HasState(std::string_view name) const { return _states->contains(name); }

    // Starts `state` at normalisedTimeOffset of its length, blending from the pose at the switch over
    // normalisedTransitionDuration of the new state's length (0: posed at once). Throws
    // std::invalid_argument for an unknown state or a layer other than 0.
    void CrossFade(std::string_view state, float normalisedTransitionDuration, int layer = 0,
                   float normalisedTimeOffset = 0.0f);
    // Starts `state` from its beginning without a blend; the same errors.
    void Play(std::string_view state) { CrossFade(state, 0.0f); }

    // Empty until a state is played.
    const std::string& GetCurrentStateName() const { return _current; }
    bool IsInState(std::string_view name) const { return _current == name; }
    float GetTransitionDuration() const { return _transition; }
    // Where the current state is, by its wrap mode.
    float GetNormalisedTime() const;
    // States started since creation, so a repeated state is seen.
    int GetPlayCount() const { return _playCount; }

    void Update() override;

private:
    struct LocalPose {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;

        static LocalPose Of(const Transform& transform);
    };
    // One transform's local pose, held when a blend starts. The transform is followed through its object
    // only after the tree changed, which is also when the object may have gone (null then).
    struct HeldPose {
        Ref<GameObject> object;
        Transform* transform;
        LocalPose pose;
    };

    // While the animator poses, a clip it switches away from lives on until the pose is done, as the pose
    // running may be that clip's own. Cheaper than holding the clip for every frame.
    class Posing {
    public:
        explicit Posing(Animator& animator);
        ~Posing();
        Posing(const Posing&) = delete;
        Posing& operator=(const Posing&) = delete;

    private:
        Animator& _animator;
    };

    const AnimationClip& Require(std::string_view name) const;
    void Switch(std::shared_ptr<const AnimationClip> clip);
    // Blends from the pose now over seconds.
    void BlendFromHere(float seconds);
    void Hold(GameObject& object);
    // The object and every part under it but those under an animator of their own.
    void HoldTree(GameObject& object);
    // Whether part, the object itself or under it, is left to this animator, not to another under it.
    bool IsPosedHere(const Transform& part) const;
    bool IsHeld(const Transform& part) const;
    void FollowHeldTransforms();
    // While the engine rests: plays the looping state to its cycle's end, then true, standing there.
    bool Settles(const AnimationClip& clip, float previousSeconds);
    // Back from the rest into the cycle, at the phase the clock has reached.
    void Wake();
    // Poses the clip at the current time, blended with the held pose while the transition lasts.
    void Pose(const AnimationClip& clip);
    void Sample(const AnimationClip& clip, float normalizedTime);
    // A still pose needs no frames until something plays: the clock's seconds are made up on waking.
    void GoIdle(bool untilRestEnds);
    void CatchUpOnIdleTime();
    // Seconds the idle clock missed since it went idle.
    float IdleSeconds() const;

    static const std::shared_ptr<const States>& EmptyStates();

    std::shared_ptr<const States> _states;
    std::string _current;
    std::shared_ptr<const AnimationClip> _clip;
    int _posing = 0;
    std::vector<std::shared_ptr<const AnimationClip>> _retired;
    float _seconds = 0.0f;
    float _transition = 0.0f;
    // Seconds the blend lasts and has run.
    float _blendSeconds = 0.0f;
    float _blendElapsed = 0.0f;
    std::vector<HeldPose> _held;
    uint64_t _heldTreeVersion = 0;
    // The pose before this frame's sample, kept only for its capacity.
    std::vector<LocalPose> _before;
    PoseTargets _targets;
    int _playCount = 0;
    // Where the current looping state stops for the rest, and whether it stands there.
    std::optional<float> _restAt;
    bool _atRest = false;
    // Game time of the last frame posed before going idle.
    std::optional<double> _idleSince;
};

} // namespace Engine
