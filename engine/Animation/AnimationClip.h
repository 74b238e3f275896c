#pragma once

#include "engine/Tween/AnimationCurve.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class PoseTargets;
class Transform;

// What a clip does when its time passes its end.
enum class WrapMode {
    Once,     // poses its end and stops
    Loop,     // starts over
    PingPong, // runs back to its start, then forth again
};

// A procedural clip: over its duration a pose function puts the object in the state of a normalised
// time in [0, 1]. A clip may name target transforms under the object by path ("Arm/Hand", "" for the
// object itself); its pose gets them found, in the same order, null where the object has no such child,
// and poses nothing else (an animator blends only them).
class AnimationClip {
public:
    using Pose = std::function<void(float normalizedTime, GameObject& object)>;
    using TargetedPose =
        std::function<void(float normalizedTime, GameObject& object, std::span<Transform* const> targets)>;

    // Throws std::invalid_argument for a negative duration or an empty pose.
    AnimationClip(std::string name, float duration, WrapMode wrapMode, Pose pose);
    AnimationClip(std::string name, float duration, WrapMode wrapMode, std::vector<std::string> targetPaths,
                  TargetedPose pose);

    // The object's uniform local scale follows the curve over the curve's own length.
    static AnimationClip ScaleCurve(std::string name, AnimationCurve scale,
                                    WrapMode wrapMode = WrapMode::Once);
    // The colour of the object's first graphic blends from `from` (curve value 0) to `to` (1) over the
    // curve's own length; an object without a graphic is left alone.
    static AnimationClip ColorCurve(std::string name, glm::vec4 from, glm::vec4 to, AnimationCurve blend,
                                    WrapMode wrapMode = WrapMode::Once);

    const std::string& GetName() const { return _name; }
    // Seconds.
    float GetDuration() const { return _duration; }
    WrapMode GetWrapMode() const { return _wrapMode; }

    // Where the clip is after `seconds` of playing, by its wrap mode; a zero-length clip is at its end.
    float NormalizedTimeAt(float seconds) const;
    // True once a Once clip has reached its end; other clips never end.
    bool HasEndedAt(float seconds) const;
    // Child names from the object down, one list per target.
    const std::vector<std::vector<std::string>>& GetTargetPaths() const { return _targetPaths; }
    // Tells clips apart for the caches of their targets; a copy keeps it, as it names the same targets.
    uint64_t GetSerial() const { return _serial; }

    // Poses the object, its targets found now.
    void Sample(float normalizedTime, GameObject& object) const;
    // The same through a cache of the targets that its owner keeps for this object.
    void Sample(float normalizedTime, GameObject& object, PoseTargets& targets) const;

private:
    std::string _name;
    float _duration;
    WrapMode _wrapMode;
    std::vector<std::vector<std::string>> _targetPaths;
    TargetedPose _pose;
    uint64_t _serial;
};

} // namespace Engine
