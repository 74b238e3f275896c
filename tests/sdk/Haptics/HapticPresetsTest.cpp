/*
 * Checks the pulse lists behind the haptic presets as plain data, with no motor or engine running.
 * Effects have to be well-formed tap sequences, anything that is not an effect has to give an
 * empty list, and impacts have to keep their order of strength.
 */
#include "sdk/Haptics/HapticPresets.h"

#include <gtest/gtest.h>

#include <string>

using Sdk::Haptics::HapticPresets;
using Sdk::Haptics::HapticPulse;
using Sdk::Haptics::PresetType;

TEST(HapticPresetsTest, EveryEffectIsFeltPulsesInOrderWithoutOverlap) {
    for (const auto& [name, preset] : Engine::EnumNames<PresetType>::names) {
        if (preset == PresetType::None)
            continue;
        SCOPED_TRACE(std::string(name));
        const auto pulses = HapticPresets::Pulses(preset);
        ASSERT_FALSE(pulses.empty());
        EXPECT_EQ(pulses.front().startMs, 0u);
        uint32_t previousEndMs = 0;
        for (const HapticPulse& pulse : pulses) {
            EXPECT_GT(pulse.durationMs, 0u);
            EXPECT_GT(pulse.strength, 0.0f);
            EXPECT_LE(pulse.strength, 1.0f);
            // Pulses may touch but not overlap: after one from 0 to 40 ms the next may start at
            // 40, not at 39.
            EXPECT_GE(pulse.startMs, previousEndMs);
            previousEndMs = pulse.EndMs();
        }
        // Longer than a blink of the motor would be a buzz, not a tap.
        EXPECT_LE(previousEndMs, 300u);
    }
}

TEST(HapticPresetsTest, NoneAndValuesOutsideThePresetsPlayNothing) {
    for (const PresetType preset : {PresetType::None, PresetType{-1}, PresetType{10}}) {
        SCOPED_TRACE(Engine::EnumToString(preset));
        EXPECT_TRUE(HapticPresets::Pulses(preset).empty());
    }
}

TEST(HapticPresetsTest, ImpactsGrowStrongerFromLightToHeavy) {
    // front() needs a non-empty list, which the first test asserts for every named effect.
    const auto strength = [](PresetType preset) { return HapticPresets::Pulses(preset).front().strength; };
    EXPECT_LT(strength(PresetType::LightImpact), strength(PresetType::MediumImpact));
    EXPECT_LT(strength(PresetType::MediumImpact), strength(PresetType::HeavyImpact));
    EXPECT_LT(strength(PresetType::SoftImpact), strength(PresetType::RigidImpact));
}
