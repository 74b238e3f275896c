#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Tween/TweenHandle.h"
#include "engine/UI/Image.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {
class GameObject;
}

namespace GamePlay {

// A burst of petals in the UI: from the element's centre they fly out, each its own way, fall and fade.
// Drawn on its canvas, so it shows over the card it celebrates, in front of whatever comes before it. The
// same petals fly the same way on every burst, so a burst draws nothing from the game's random numbers.
class PetalBurst final : public Engine::Component {
public:
    static constexpr int PETAL_COUNT = 28;
    // Seconds, real time.
    static constexpr float LIFETIME = 1.2f;

    // An element of the burst at position from parent's centre, with its petals hidden.
    static PetalBurst& Make(Engine::GameObject& parent, glm::vec2 position);

    // Starts the burst again from the centre.
    void Play();
    bool IsPlaying() const { return _tween.IsActive(); }

    std::vector<Engine::Ref<Engine::Image>> petals;

private:
    // Every petal where it is `age` seconds into the burst.
    void Pose(float age);

    Engine::TweenHandle _tween;
};

} // namespace GamePlay
