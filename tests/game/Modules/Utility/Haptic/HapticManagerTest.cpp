/*
 * Follows a haptic request from the game's manager to a recording backend, which stands where the
 * device would be. A play gets through when the device supports haptics and the saved setting is
 * on; it then carries the library preset for its kind and one fixed set of options. The tests read
 * the recorder to see what arrived, if anything.
 */
#include "Modules/Utility/Haptic/HapticManager.h"

#include "Modules/Utility/Haptic/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "sdk/Haptics/HapticsSdk.h"
#include "sdk/Haptics/RecordingHapticsBackend.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <memory>

using namespace Modules::Utility::Haptic;
using Modules::Utility::LocalPersistence::PersistenceManager;
using Sdk::Haptics::HapticsSdk;
using Sdk::Haptics::PresetOptions;
using Sdk::Haptics::PresetType;
using Sdk::Haptics::RecordedPlay;
using Sdk::Haptics::RecordingHapticsBackend;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HapticManagerTest : public GameTest {
protected:
    HapticManagerTest() { UseDevice(true); }

    void UseDevice(bool supported) {
        // A new recorder starts with no plays, so calling this also clears the record. The fixture
        // keeps its own pointer to read what the library plays.
        recorder = std::make_shared<RecordingHapticsBackend>(supported);
        HapticsSdk::SetBackend(recorder);
    }
    static void SetHapticsEnabled(bool enabled) {
        PersistenceManager::Set(PersistedTypes::HapticsEnabled, enabled);
    }

    // No vibration fallback, no gamepad rumble, no timing component, the default controller.
    static inline const PresetOptions GAME_OPTIONS{
        .fallbackToVibration = false, .gamepadRumble = false, .timingComponent = nullptr, .controllerId = -1};

    std::shared_ptr<RecordingHapticsBackend> recorder;
};

TEST_F(HapticManagerTest, EachKindPlaysItsLibraryPresetWithTheGamesOptions) {
    const struct {
        // Raw numbers on both sides pin the pairing itself: the two enumerations are ordered
        // differently, so a direct cast would play the wrong preset. Kind 0, for example, is
        // preset 9.
        int32_t hft;
        int32_t libraryPreset;
    } cases[] = {
        {0, 9},
        {1, 4},
        {2, 6},
        {3, 5},
        {4, 0},
        {5, 1},
        {6, 2},
        {7, 3},
        {8, 7},
        {9, 8},
        // Values outside the enumeration play light impact.
        {-1, 4},
        {10, 4},
        {std::numeric_limits<int32_t>::min(), 4},
        {std::numeric_limits<int32_t>::max(), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hft);
        // Gives each case an empty record, so the check below means exactly one play.
        UseDevice(true);
        HapticManager::Play(static_cast<HapticType>(c.hft));
        EXPECT_THAT(recorder->Plays(),
                    ElementsAre(RecordedPlay{static_cast<PresetType>(c.libraryPreset), GAME_OPTIONS}));
    }
}

TEST_F(HapticManagerTest, SwitchedOffReachesNothingAndSwitchedOnAgainPlaysAtOnce) {
    SetHapticsEnabled(false);
    HapticManager::Play(HapticType::Medium_Intensity);
    EXPECT_THAT(recorder->Plays(), IsEmpty());

    // Takes effect on the next Play without setting the manager up again.
    SetHapticsEnabled(true);
    HapticManager::Play(HapticType::Medium_Intensity);
    // The recorder was not replaced, so a single entry also proves that the earlier play was
    // dropped and not queued.
    EXPECT_THAT(recorder->Plays(), ElementsAre(RecordedPlay{PresetType::MediumImpact, GAME_OPTIONS}));
}

TEST_F(HapticManagerTest, AnUnsupportedDeviceReachesNothingWhateverTheSwitch) {
    // With the switch on, the missing device support is all that can block the play.
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        UseDevice(false);
        SetHapticsEnabled(enabled);
        EXPECT_FALSE(HapticManager::IsSupported());
        HapticManager::Play(HapticType::Failure);
        EXPECT_THAT(recorder->Plays(), IsEmpty());
    }
}
