#include "Scenes/PoseClip.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace Game {
namespace {

// The normalised time shifted by a fraction of the object's own, the same on every frame.
float PhaseOf(float t, const Engine::GameObject& object) {
    // Golden-ratio steps spread consecutive objects evenly over the loop.
    constexpr float GOLDEN = 0.618034f;
    return glm::fract(t + GOLDEN * static_cast<float>(object.GetId().index));
}

bool HasKeys(const Engine::AnimationCurve& curve) {
    return !curve.Keys().empty();
}

void Apply(const PoseTrack& track, float t, Engine::Transform& transform) {
    if (HasKeys(track.scale))
        transform.SetLocalScale(track.scale.Evaluate(t));
    if (HasKeys(track.turn))
        transform.SetLocalRotation(glm::angleAxis(glm::radians(track.turn.Evaluate(t)), track.turnAxis));
    const auto& offset = track.offset;
    if (HasKeys(offset[0]) || HasKeys(offset[1]) || HasKeys(offset[2]))
        transform.SetLocalPosition(track.restPosition + glm::vec3(offset[0].Evaluate(t),
                                                                  offset[1].Evaluate(t),
                                                                  offset[2].Evaluate(t)));
}

} // namespace

Engine::AnimationClip PoseClip::Make(std::string name, float seconds, Engine::WrapMode wrapMode,
                                     std::vector<PoseTrack> tracks, bool dephased) {
    std::vector<std::string> targets;
    for (PoseTrack& track : tracks) {
        targets.push_back(std::move(track.target));
        track.turnAxis = glm::normalize(track.turnAxis);
    }
    auto posed = std::make_shared<const std::vector<PoseTrack>>(std::move(tracks));
    return {
        std::move(name), seconds, wrapMode, std::move(targets),
        [posed, dephased](float t, Engine::GameObject& object, std::span<Engine::Transform* const> found) {
            if (dephased)
                t = PhaseOf(t, object);
            for (size_t index = 0; index < found.size(); ++index)
                if (found[index])
                    Apply((*posed)[index], t, *found[index]);
        }};
}

Engine::AnimationCurve PoseClip::Curve(std::initializer_list<Engine::Keyframe> keys) {
    return Engine::AnimationCurve(std::vector<Engine::Keyframe>(keys));
}

} // namespace Game
