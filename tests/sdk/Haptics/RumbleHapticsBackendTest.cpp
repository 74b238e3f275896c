/*
 * Plays presets through a rumble backend whose fake motor writes down each burst, then steps
 * engine frames and compares the list with what the preset's pulses call for. Without a timing
 * component a preset becomes a single burst; with one, its pulses are spread over frames. The
 * parameterised suite interrupts a timed preset in three ways and expects the remaining pulses
 * never to reach the motor.
 */
#include "sdk/Haptics/RumbleHapticsBackend.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Time.h"
#include "sdk/Haptics/HapticPresets.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Sdk::Haptics;

namespace {

struct Burst {
    float strength;
    uint32_t durationMs;
    double atSeconds; // when played (expected: offset from the start); == leaves it to the timing checks

    bool operator==(const Burst& other) const {
        return strength == other.strength && durationMs == other.durationMs;
    }
};

// Writes into a list the test keeps, so the motor itself may die with the backend.
class FakeMotor final : public IRumbleMotor {
public:
    explicit FakeMotor(std::vector<Burst>& bursts) : _bursts(bursts) {}
    void Rumble(float strength, uint32_t durationMs) override {
        _bursts.push_back({strength, durationMs, Engine::Time::UnscaledTimeExact()});
    }

private:
    std::vector<Burst>& _bursts;
};

} // namespace

class RumbleHapticsBackendTest : public EngineTest {
protected:
    // Bursts as they would come from the preset's pulses, timed from now.
    static std::vector<Burst> PulsesOf(PresetType preset) {
        std::vector<Burst> expected;
        for (const HapticPulse& pulse : HapticPresets::Pulses(preset))
            expected.push_back({pulse.strength, pulse.durationMs, pulse.startMs / 1000.0});
        return expected;
    }
    void PlayTimed(PresetType preset) {
        PresetOptions timed;
        timed.timingComponent = &timer;
        backend->PlayPreset(preset, timed);
        askedAt = Engine::Time::UnscaledTimeExact();
    }

    // Declared before backend because the motor keeps a reference to it: the list is built first
    // and destroyed last.
    std::vector<Burst> bursts;
    std::unique_ptr<RumbleHapticsBackend> backend =
        std::make_unique<RumbleHapticsBackend>(std::make_shared<FakeMotor>(bursts));
    Engine::Component& timer = Engine::GameObject::Create("timer").AddComponent<Engine::Component>();
    double askedAt = 0.0;
};

TEST_F(RumbleHapticsBackendTest, WithoutATimingComponentAPresetIsOneBurstOverItsWholeLength) {
    const struct {
        PresetType preset;
        std::vector<Burst> expected;
    } cases[] = {
        {PresetType::LightImpact, {{0.35f, 12, 0.0}}},
        {PresetType::Failure, {{1.00f, 220, 0.0}}},
        {PresetType::Success, {{0.90f, 115, 0.0}}},
        {PresetType::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Engine::EnumToString(c.preset));
        // The same motor serves every case, so bursts left from the previous one would be compared
        // again.
        bursts.clear();
        backend->PlayPreset(c.preset, {});
        StepFrames(30);
        EXPECT_EQ(bursts, c.expected);
    }
}

TEST_F(RumbleHapticsBackendTest, WithATimingComponentEachPulsePlaysOnceAndNotBeforeItsTime) {
    PlayTimed(PresetType::Failure);
    ASSERT_EQ(bursts.size(), 1u); // the first pulse starts at once, the others wait for later frames
    StepFrames(30);

    const std::vector<Burst> expected = PulsesOf(PresetType::Failure);
    ASSERT_EQ(bursts, expected);
    for (size_t i = 0; i < bursts.size(); ++i) {
        SCOPED_TRACE(i);
        // A pulse waits for the first frame at or after its time, so it may come up to one frame
        // late: one due at 0.100 s may play until about 0.117 s. The 1e-6 absorbs rounding.
        EXPECT_GE(bursts[i].atSeconds - askedAt, expected[i].atSeconds - 1e-6);
        EXPECT_LT(bursts[i].atSeconds - askedAt, expected[i].atSeconds + 1.0 / 60.0 + 1e-6);
    }
}

enum class Cut { TimingComponentDestroyed, BackendGone, NextPresetPlayed };

class RumbleHapticsBackendCutTest : public RumbleHapticsBackendTest,
                                    public ::testing::WithParamInterface<Cut> {
protected:
    // What the motor plays after the cut.
    std::vector<Burst> CutShort(Cut cut) {
        switch (cut) {
        case Cut::TimingComponentDestroyed:
            // DestroyImmediate removes the component now, not at the end of the frame, before any
            // later pulse falls due.
            Engine::DestroyImmediate(timer);
            return {};
        case Cut::BackendGone:
            backend.reset();
            return {};
        case Cut::NextPresetPlayed:
            backend->PlayPreset(PresetType::RigidImpact, {});
            // Holds only while RigidImpact is a single pulse, since a play without a timing
            // component is one burst however many pulses the preset has.
            return PulsesOf(PresetType::RigidImpact);
        }
        return {};
    }
};

TEST_P(RumbleHapticsBackendCutTest, TheRestOfATimedPresetIsDropped) {
    PlayTimed(PresetType::Failure);
    // No frame has passed since PlayTimed, so only Failure's opening pulse has been played when
    // the cut comes.
    std::vector<Burst> expected{PulsesOf(PresetType::Failure).front()};
    const std::vector<Burst> afterCut = CutShort(GetParam());
    expected.insert(expected.end(), afterCut.begin(), afterCut.end());
    StepFrames(30);
    EXPECT_EQ(bursts, expected);
}

INSTANTIATE_TEST_SUITE_P(Cuts, RumbleHapticsBackendCutTest,
                         ::testing::Values(Cut::TimingComponentDestroyed, Cut::BackendGone,
                                           Cut::NextPresetPlayed));
