#include "Scenes/PoseClip.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>

namespace Game {
namespace {

// The normalised time shifted by a fraction of the object's own, the same on every frame.
float PhaseOf(float t, const Engine::GameObject& object) {
    // Golden-ratio steps spread consecutive objects evenly over the loop.
    constexpr float GOLDEN = 0.618034f;
    return glm::fract(t + GOLDEN * static_cast<float>(object.GetId().index));
}

// The rotation by degrees about a unit axis. The board's sways turn a few degrees, where a short series
// gives the half angle's sine and cosine to float precision for a fraction of the general functions' cost.
glm::quat TurnAbout(glm::vec3 axis, float degrees) {
    constexpr float SERIES_LIMIT = 0.1f; // radians of half angle: the terms left out stay below 1e-9
    const float half = glm::radians(degrees) * 0.5f;
    if (!(std::abs(half) <= SERIES_LIMIT))
        return glm::angleAxis(glm::radians(degrees), axis);
    const float square = half * half;
    const float sine = half * (1.0f - square / 6.0f * (1.0f - square / 20.0f));
    const float cosine = 1.0f - square / 2.0f * (1.0f - square / 12.0f);
    return {cosine, axis * sine};
}

bool HasKeys(const Engine::AnimationCurve& curve) {
    return !curve.Keys().empty();
}

void Apply(const PoseTrack& track, float t, Engine::Transform& transform) {
    if (HasKeys(track.scale))
        transform.SetLocalScale(track.scale.Evaluate(t));
    if (HasKeys(track.turn))
        transform.SetLocalRotation(TurnAbout(track.turnAxis, track.turn.Evaluate(t)));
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
