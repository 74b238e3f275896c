#pragma once

#include "engine/Core/Component.h"

namespace Game {

// An effect object that lives once: on its first frame it bursts every particle system on it and below
// it, and once its lifetime has passed in game time it destroys itself, so effects do not pile up.
class OneShotEffect final : public Engine::Component {
public:
    // Seconds from the first frame.
    float lifetime = 1.0f;

    void Start() override;
    void Update() override;

private:
    float _age = 0.0f;
};

} // namespace Game
