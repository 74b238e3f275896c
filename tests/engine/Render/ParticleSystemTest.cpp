/*
 * Checks the particle simulation by its state, without drawing: how a burst starts, moves, ages
 * and dies, and how several bursts overlap. Time moves only through StepFrames, in steps of 0.25
 * against a lifetime of 0.5, so a burst lives for two steps.
 */
#include "engine/Render/ParticleSystem.h"

#include "engine/Core/GameObject.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

class ParticleSystemTest : public EngineTest {
protected:
    // The member initialisers have run by now, so the system exists and can be set up here.
    ParticleSystemTest() {
        particles.GetTransform().SetPosition(ORIGIN);
        particles.SetBurstCount(5);
        particles.Main().startLifetime = 0.5f;
    }

    static constexpr glm::vec3 ORIGIN{1.0f, 2.0f, 3.0f};
    ParticleSystem& particles = GameObject::Create("Burst").AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, APlayEmitsABurstAtTheObjectThatFliesOutAndDiesAfterItsLifetime) {
    EXPECT_FALSE(particles.IsPlaying());
    particles.Play();
    ASSERT_EQ(particles.GetParticles().size(), 5u);
    for (const auto& particle : particles.GetParticles()) {
        EXPECT_EQ(particle.position, ORIGIN);
        EXPECT_FLOAT_EQ(glm::length(particle.velocity), particles.Main().startSpeed);
    }

    StepFrames(1, 0.25f);
    for (const auto& particle : particles.GetParticles())
        EXPECT_NE(particle.position, ORIGIN);
    // The age now equals the lifetime exactly, and that already counts as dead.
    StepFrames(1, 0.25f);
    EXPECT_FALSE(particles.IsPlaying());
}

TEST_F(ParticleSystemTest, BurstsAddUpAndAreCountedAndStopClearsWithoutCounting) {
    particles.Play();
    StepFrames(1, 0.25f);
    particles.Play();
    EXPECT_EQ(particles.GetParticles().size(), 10u) << "the first burst flies on";
    EXPECT_EQ(particles.GetPlayCount(), 2);

    // The first burst reaches 0.5 and dies, while the second is only 0.25 old.
    StepFrames(1, 0.25f);
    EXPECT_EQ(particles.GetParticles().size(), 5u) << "only the first burst has lived its lifetime";
    particles.Stop();
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_EQ(particles.GetPlayCount(), 2);
}

TEST_F(ParticleSystemTest, ABurstAfterTheLastHasDiedOutFliesAndDiesAgain) {
    particles.Play();
    // One step more than the burst lives, so the system has been idle before it plays again.
    StepFrames(3, 0.25f);
    ASSERT_FALSE(particles.IsPlaying());
    particles.Play();
    StepFrames(1, 0.25f);
    ASSERT_EQ(particles.GetParticles().size(), 5u);
    for (const auto& particle : particles.GetParticles())
        EXPECT_NE(particle.position, ORIGIN) << "the new burst flies";
    StepFrames(1, 0.25f);
    EXPECT_FALSE(particles.IsPlaying());
}

} // namespace
} // namespace Engine
