#pragma once

#include "engine/Render/Renderer.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

// A burst of short-lived points: Play emits the burst at the object's position, each particle flies out
// in a random direction, falls by the gravity and dies after its lifetime, in game time.
class ParticleSystem final : public Renderer {
public:
    struct MainModule {
        glm::vec4 startColor{1.0f};
        // Seconds.
        float startLifetime = 0.6f;
        // World units per second.
        float startSpeed = 2.0f;
        float startSize = 0.12f;
        // World units per second squared, pulling down.
        float gravity = 4.0f;
    };

    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
    };

    MainModule& Main() { return _main; }
    const MainModule& Main() const { return _main; }
    int GetBurstCount() const { return _burstCount; }
    void SetBurstCount(int count) { _burstCount = count; }

    // Emits a new burst; particles of an earlier burst fly on.
    void Play();
    // Clears every particle.
    void Stop() { _particles.clear(); }
    bool IsPlaying() const { return !_particles.empty(); }
    // Bursts played since creation.
    int GetPlayCount() const { return _playCount; }
    const std::vector<Particle>& GetParticles() const { return _particles; }

    void Update() override;

private:
    MainModule _main;
    int _burstCount = 16;
    int _playCount = 0;
    std::vector<Particle> _particles;
};

} // namespace Engine
