/*
 * Runs the settings screen inside the play scene and checks its toggles, its close button and a
 * hidden info text that appears after three quick taps. Show opens the screen through the manager,
 * and taps go through scripted input, except in the interval test, which calls the handler itself
 * to control the time between taps. The same screen object is used again at a later showing, so
 * state left on it carries over.
 */
#include "Yarv/SettingsScreen.h"

#include "Modules/Audio/AudioManager/AudioManager.h"
#include "Modules/Audio/AudioManager/PersistedTypes.h"
#include "Modules/UI/ScreenManager/ScreenManager.h"
#include "Modules/Utility/ABTestSystem/ABHelper.h"
#include "Modules/Utility/Haptic/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "SettingsSceneTest.h"
#include "UI/SettingsButton.h"
#include "UI/SettingsScreenButton.h"
#include "engine/Core/Frame.h"
#include "engine/Core/Time.h"
#include "game/LevelEditor/BoardParts.h"
#include "sdk/Haptics/HapticsSdk.h"
#include "sdk/Haptics/RecordingHapticsBackend.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Modules::UI::ScreenManager::ScreenManager;
using Modules::UI::ScreenManager::ScreenType;
using Modules::Utility::ABTestSystem::ABHelper;
using Modules::Utility::LocalPersistence::PersistedItem;
using Modules::Utility::LocalPersistence::PersistenceManager;
using Yarv::SettingsScreen;

const PersistedItem<bool>& SOUND_ON = Modules::Audio::AudioManager::PersistedTypes::SoundOn;
const PersistedItem<bool>& HAPTICS_ENABLED = Modules::Utility::Haptic::PersistedTypes::HapticsEnabled;

// Which state object of a toggle is shown: true for the on object alone, false for the off object alone.
bool ShowsOn(const UI::SettingsScreenButton& toggle) {
    EXPECT_NE(toggle.enabledState->IsActiveSelf(), toggle.disabledState->IsActiveSelf());
    return toggle.enabledState->IsActiveSelf();
}

// The registered template shown through the manager and started by one frame.
class SettingsScreenTest : public SettingsSceneTest {
protected:
    // Come in, through frames that last a time exact in binary, so later exact gaps give exact tap times.
    static SettingsScreen& Show() {
        // Showing the screen creates it on the first call, so it can be found before any frame has
        // run. The three frames last 0.375 seconds together.
        ScreenManager::ShowScreen(ScreenType::DefaultSettingsScreen);
        SettingsScreen& screen = *FindScreen();
        StepFrames(3, 0.125f);
        return screen;
    }

    static bool InfoShown(const SettingsScreen& screen) {
        return screen.infoText->GetGameObject().IsActiveSelf();
    }
};

TEST_F(SettingsScreenTest, EveryShowingDrawsBothTogglesFromTheStoredSwitches) {
    struct Switches {
        bool sound;
        bool haptics;
    };
    SettingsScreen* screen = nullptr;
    // Sound goes off, on, off and haptics on, off, off. A screen that read the switches only when
    // first started would already fail at the second showing.
    for (const Switches switches : {Switches{false, true}, Switches{true, false}, Switches{false, false}}) {
        PersistenceManager::Set(SOUND_ON, switches.sound);
        PersistenceManager::Set(HAPTICS_ENABLED, switches.haptics);
        screen = &Show();
        EXPECT_EQ(ShowsOn(*screen->soundButton), switches.sound);
        EXPECT_EQ(ShowsOn(*screen->hapticButton), switches.haptics);
        Click(screen->homeButton->GetGameObject());
        StepThroughScreenTransition();
        EXPECT_FALSE(screen->GetGameObject().IsActiveSelf());
    }
}

TEST_F(SettingsScreenTest, TappingAToggleFlipsAndStoresItsSwitchAlone) {
    PersistenceManager::Set(SOUND_ON, false);
    PersistenceManager::Set(HAPTICS_ENABLED, true);
    SettingsScreen& screen = Show();

    Click(screen.soundButton->GetGameObject());
    EXPECT_TRUE(PersistenceManager::Get(SOUND_ON));
    EXPECT_TRUE(ShowsOn(*screen.soundButton));
    EXPECT_TRUE(PersistenceManager::Get(HAPTICS_ENABLED));

    Click(screen.hapticButton->GetGameObject());
    EXPECT_FALSE(PersistenceManager::Get(HAPTICS_ENABLED));
    EXPECT_FALSE(ShowsOn(*screen.hapticButton));
    EXPECT_TRUE(PersistenceManager::Get(SOUND_ON));
}

TEST_F(SettingsScreenTest, TheTogglesAndTheCloseButtonWorkWithoutAClickOrAHaptic) {
    using Modules::Audio::AudioManager::AudioManager;
    using Modules::Audio::AudioManager::AudioType;
    Modules::Audio::AudioManager::AudioManager::Init();
    auto haptics = std::make_shared<Sdk::Haptics::RecordingHapticsBackend>();
    Sdk::Haptics::HapticsSdk::SetBackend(haptics);
    PersistenceManager::Set(SOUND_ON, true);
    PersistenceManager::Set(HAPTICS_ENABLED, true);

    // The framework's button that opens the screen clicks and buzzes, so the recorders hear a control that
    // does.
    Click(Engine::FindFirstObjectOfType<UI::SettingsButton>()->GetGameObject());
    SettingsScreen* screen = FindScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(haptics->Plays().size(), 1u);
    ASSERT_TRUE(BoardParts::IsSoundPlaying(AudioType::Button));
    // The click is stopped here, so that a button sound found later must come from one of the
    // presses. The haptic list is not cleared, which is why its expected length stays 1.
    AudioManager::StopAllAudio(AudioManager::AudioPlayType::Audio, AudioManager::AudioLifetime::Scene);
    StepThroughScreenTransition();

    // Holds the expected switch values after a press. Each toggle is pressed twice, so both
    // switches are on again when the close button is pressed, and a click or haptic from it would
    // also show.
    struct Press {
        const Engine::Component* control;
        bool soundAfter;
        bool hapticsAfter;
    };
    // The haptics toggle is first pressed with both switches on, so any click or haptic it made would show.
    const Press presses[] = {
        {screen->hapticButton.Get(), true, false}, {screen->hapticButton.Get(), true, true},
        {screen->soundButton.Get(), false, true},  {screen->soundButton.Get(), true, true},
        {screen->homeButton.Get(), true, true},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.control->GetGameObject().GetName());
        Click(press.control->GetGameObject());
        EXPECT_EQ(PersistenceManager::Get(SOUND_ON), press.soundAfter);
        EXPECT_EQ(PersistenceManager::Get(HAPTICS_ENABLED), press.hapticsAfter);
        EXPECT_EQ(haptics->Plays().size(), 1u) << "no haptic beyond the settings button's";
        EXPECT_FALSE(BoardParts::IsSoundPlaying(AudioType::Button));
    }
    StepThroughScreenTransition();
    EXPECT_FALSE(screen->GetGameObject().IsActiveSelf()) << "closed";
}

TEST_F(SettingsScreenTest, TheInfoTextCarriesTheABStatusAndStartsHidden) {
    ABHelper::SetABVariantId("WaterFillSpeed", 1);
    SettingsScreen& screen = Show();

    EXPECT_FALSE(InfoShown(screen));
    // The substring check proves that the text names the variant; the equality check alone would
    // also pass if both strings lacked it.
    EXPECT_THAT(screen.infoText->GetText(), ::testing::HasSubstr("WaterFillSpeed:1"));
    EXPECT_EQ(screen.infoText->GetText(), ABHelper::GetABStatusString());
}

TEST_F(SettingsScreenTest, ThreeQuickTapsOnTheInfoAreaShowTheTextAndThreeMoreHideIt) {
    SettingsScreen& screen = Show();
    const Engine::GameObject& infoArea = screen.infoButton->GetGameObject();
    // The first three taps show the text and the next three hide it, so the count must start again
    // after the third tap.
    for (const bool shownAfter : {true, false}) {
        for (int tap = 0; tap < 3; ++tap)
            Click(infoArea);
        EXPECT_EQ(InfoShown(screen), shownAfter);
    }
}

// Taps through the handler, each after a frame of the given gap; the interval and the gaps are exact
// in binary, so a gap equal to the interval is tested as such.
TEST_F(SettingsScreenTest, OnlyGapsUpToTheIntervalContinueATapSequence) {
    constexpr float INTERVAL = 0.25f;
    // pressCount is the count left after the last tap: it returns to 0 when the third tap switches
    // the text, and to 1 when a tap comes too late and opens a new sequence.
    struct Case {
        const char* name;
        std::vector<float> gaps;
        bool shown;
        int pressCount;
    };
    // Traced for gaps 1, 0.125, 0.5, 0.125, 0.125: the count goes 1, 2, then back to 1 after the
    // pause, then 2, and the fifth tap completes the sequence, shows the text and leaves 0.
    const std::vector<Case> cases = {
        {"three quick taps", {1.0f, 0.125f, 0.125f}, true, 0},
        {"gaps of exactly the interval", {1.0f, INTERVAL, INTERVAL}, true, 0},
        {"a gap just over the interval", {1.0f, 0.125f, 0.375f}, false, 1},
        {"two quick taps, a pause, one tap", {1.0f, 0.125f, 0.5f}, false, 1},
        {"the tap after a pause opens a new sequence", {1.0f, 0.125f, 0.5f, 0.125f, 0.125f}, true, 0},
        {"a fourth quick tap starts anew", {1.0f, 0.125f, 0.125f, 0.125f}, true, 1},
        {"six quick taps", {1.0f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f}, false, 0},
    };
    SettingsScreen& screen = Show();
    // The frames so far must have left game time on a multiple of 0.125; otherwise the differences
    // between tap times might not be exact and the boundary case would prove nothing.
    ASSERT_EQ(std::fmod(Engine::Time::GameTimeExact(), 0.125), 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one screen, so each sets back the count, the last tap time and the text.
        // The first gap of one second keeps the first tap outside the interval measured from time
        // 0.
        screen.tapInterval = INTERVAL;
        screen.lastPressedTime = 0.0f;
        screen.pressCount = 0;
        screen.infoText->GetGameObject().SetActive(false);
        for (const float gap : c.gaps) {
            Engine::Step(gap);
            screen.OnInfoTriggerClicked();
        }
        EXPECT_EQ(InfoShown(screen), c.shown);
        EXPECT_EQ(screen.pressCount, c.pressCount);
    }
}

TEST_F(SettingsScreenTest, TheTriggerStateOutlivesHidingAndShowing) {
    SettingsScreen& screen = Show();
    for (int tap = 0; tap < 3; ++tap)
        Click(screen.infoButton->GetGameObject());
    Click(screen.homeButton->GetGameObject());
    StepThroughScreenTransition();

    // Equal addresses show that the hidden screen was reused, not built again, so the text shown
    // earlier is still active.
    EXPECT_EQ(&Show(), &screen);
    EXPECT_TRUE(InfoShown(screen));
}

} // namespace
