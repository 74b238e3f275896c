#include "engine/Render/ParticleSystem.h"

#include "engine/Core/FrameActivity.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"

#include <algorithm>
#include <random>

namespace Engine {
namespace {

// Looks only: a stream of its own, so bursts never shift the game's seeded draws.
float Spread(float min, float max) {
    static std::minstd_rand engine;
    return std::uniform_real_distribution<float>(min, max)(engine);
}

} // namespace

void ParticleSystem::Play() {
    ++_playCount;
    SetIdle(false);
    const glm::vec3 origin = GetTransform().GetPosition();
    for (int i = 0; i < _burstCount; ++i) {
        glm::vec3 direction{Spread(-1.0f, 1.0f), Spread(-0.2f, 1.0f), Spread(-1.0f, 1.0f)};
        // A degenerate draw still flies somewhere.
        direction = glm::length(direction) > 1e-4f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
        _particles.push_back({origin, direction * _main.startSpeed, 0.0f});
    }
}

void ParticleSystem::Update() {
    if (!_particles.empty())
        FrameActivity::ReportChange();
    const float delta = Time::DeltaTime();
    for (Particle& particle : _particles) {
        particle.age += delta;
        particle.velocity.y -= _main.gravity * delta;
        particle.position += particle.velocity * delta;
    }
    std::erase_if(_particles,
                  [this](const Particle& particle) { return particle.age >= _main.startLifetime; });
    // Nothing to move until the next burst.
    if (_particles.empty())
        SetIdle(true);
}

} // namespace Engine
