/*
 * Follows support queries and plays from the static HapticsSdk calls to whichever backend is set,
 * using a recorder in place of a device. The backend is shared by the whole process, so the
 * fixture clears it on both sides of each test.
 */
#include "sdk/Haptics/HapticsSdk.h"

#include "sdk/Haptics/RecordingHapticsBackend.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <memory>

using namespace Sdk::Haptics;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HapticsSdkTest : public EngineTest {
protected:
    HapticsSdkTest() { HapticsSdk::Reset(); }
    void TearDown() override {
        HapticsSdk::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(HapticsSdkTest, WithoutAPickedDeviceThereAreNoHaptics) {
    EXPECT_FALSE(HapticsSdk::IsSupported());
    HapticsSdk::PlayPreset(PresetType::HeavyImpact);
}

TEST_F(HapticsSdkTest, TheBackendAnswersTheSupportQueryAndReceivesEveryPlay) {
    for (const bool supported : {true, false}) {
        SCOPED_TRACE(supported);
        const auto recorder = std::make_shared<RecordingHapticsBackend>(supported);
        HapticsSdk::SetBackend(recorder);
        EXPECT_EQ(HapticsSdk::IsSupported(), supported);

        PresetOptions chosen;
        chosen.gamepadRumble = false;
        chosen.controllerId = 2;
        HapticsSdk::PlayPreset(PresetType::Success);
        // None is passed on like any other preset, even to a backend that reports no support;
        // choosing what to play is left to the backend.
        HapticsSdk::PlayPreset(PresetType::None, chosen);
        EXPECT_THAT(recorder->Plays(), ElementsAre(RecordedPlay{PresetType::Success, PresetOptions{}},
                                                   RecordedPlay{PresetType::None, chosen}));
    }
}

TEST_F(HapticsSdkTest, ResettingOrClearingTheBackendLeavesNoHaptics) {
    // The plus turns each captureless lambda into a plain function pointer, giving the list one
    // element type.
    for (const auto clear : {+[] { HapticsSdk::Reset(); }, +[] { HapticsSdk::SetBackend(nullptr); }}) {
        const auto recorder = std::make_shared<RecordingHapticsBackend>();
        HapticsSdk::SetBackend(recorder);
        clear();
        EXPECT_FALSE(HapticsSdk::IsSupported());
        HapticsSdk::PlayPreset(PresetType::Failure);
        EXPECT_THAT(recorder->Plays(), IsEmpty());
    }
}
