#include "Scenes/PoseClip.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace Game {
namespace {

// The transform a track poses, or null when the object has no such child (a look left out).
Engine::Transform* Resolve(Engine::Transform& root, const std::vector<std::string>& path) {
    Engine::Transform* transform = &root;
    for (const std::string& name : path)
        if (!transform || !(transform = transform->Find(name)))
            return nullptr;
    return transform;
}

std::vector<std::string> Split(const std::string& target) {
    std::vector<std::string> path;
    size_t start = 0;
    while (start < target.size()) {
        const size_t slash = target.find('/', start);
        const size_t end = slash == std::string::npos ? target.size() : slash;
        path.push_back(target.substr(start, end - start));
        start = end + 1;
    }
    return path;
}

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
    struct Posed {
        PoseTrack track;
        std::vector<std::string> path;
    };
    auto posed = std::make_shared<std::vector<Posed>>();
    for (PoseTrack& track : tracks) {
        std::vector<std::string> path = Split(track.target);
        track.turnAxis = glm::normalize(track.turnAxis);
        posed->push_back({std::move(track), std::move(path)});
    }
    return {std::move(name), seconds, wrapMode, [posed, dephased](float t, Engine::GameObject& object) {
                if (dephased)
                    t = PhaseOf(t, object);
                for (const Posed& part : *posed)
                    if (Engine::Transform* transform = Resolve(object.GetTransform(), part.path))
                        Apply(part.track, t, *transform);
            }};
}

Engine::AnimationCurve PoseClip::Curve(std::initializer_list<Engine::Keyframe> keys) {
    return Engine::AnimationCurve(std::vector<Engine::Keyframe>(keys));
}

} // namespace Game
