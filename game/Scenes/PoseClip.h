#pragma once

#include "engine/Animation/AnimationClip.h"
#include "engine/Tween/AnimationCurve.h"

#include <glm/glm.hpp>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace Game {

// What one clip does to one transform under the animated object, over the clip's normalised time. A curve
// without keys leaves its part of the pose alone.
struct PoseTrack {
    // Child names from the animated object down, "/" between them; empty for the object itself.
    std::string target{};
    // Uniform local scale.
    Engine::AnimationCurve scale{};
    // Degrees about turnAxis (local).
    Engine::AnimationCurve turn{};
    glm::vec3 turnAxis{0.0f, 0.0f, 1.0f};
    // Added per axis to restPosition once any of them has keys.
    std::array<Engine::AnimationCurve, 3> offset{};
    glm::vec3 restPosition{0.0f};
};

// A procedural clip made of tracks, as the board's animators play them.
class PoseClip {
public:
    // A dephased clip runs each object at a phase of its own, so a loop on many objects side by side
    // does not run in step.
    static Engine::AnimationClip Make(std::string name, float seconds, Engine::WrapMode wrapMode,
                                      std::vector<PoseTrack> tracks, bool dephased = false);
    // A curve through (time, value) keys, each eased flat.
    static Engine::AnimationCurve Curve(std::initializer_list<Engine::Keyframe> keys);
};

} // namespace Game
