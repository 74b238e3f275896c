/*
 * Checks when a YarvButton plays its state clips, its sound and its haptic, and when it calls its
 * listeners. The fixture swaps the builder's clips for ones that add their name to plays, sends
 * haptics to a recording backend and counts clicks through a listener. Input comes from scripted
 * presses handled over frames or from direct calls of the pointer handlers. The rows of a table
 * share one fixture, so each row destroys its button at the end to keep it out of the next one.
 */
#include "Modules/UI/YarvButton/YarvButton.h"

#include "Modules/Audio/AudioManager/AudioItem.h"
#include "Modules/Audio/AudioManager/AudioManager.h"
#include "Modules/Audio/AudioManager/PersistedTypes.h"
#include "Modules/UI/YarvButton/YarvButtonBuilder.h"
#include "Modules/Utility/Haptic/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Input/ScriptedInput.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/RectTransform.h"
#include "sdk/Haptics/HapticsSdk.h"
#include "sdk/Haptics/RecordingHapticsBackend.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Modules::UI::YarvButton;
using Modules::Audio::AudioManager::AudioItem;
using Modules::Audio::AudioManager::AudioManager;
using Modules::Audio::AudioManager::AudioType;
using Modules::Utility::Haptic::HapticType;
using Modules::Utility::LocalPersistence::PersistenceManager;
using Sdk::Haptics::PresetType;
using Sdk::Haptics::RecordedPlay;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr glm::vec2 BUTTON_SIZE{400.0f, 120.0f};

std::vector<PresetType> PresetsOf(const std::vector<RecordedPlay>& plays) {
    std::vector<PresetType> presets;
    for (const RecordedPlay& play : plays)
        presets.push_back(play.preset);
    return presets;
}

// The clip of every sound source that is playing.
std::vector<std::string> PlayingSounds() {
    std::vector<std::string> clips;
    // dynamic_cast gives null for a null pointer as well as for another component type, so both
    // are passed over. A playing source is taken to have a clip, as GetClip() is used without a
    // check.
    for (const Engine::Ref<Engine::Component>& ref : Engine::Lifecycle::AllComponents())
        if (auto* source = dynamic_cast<Engine::AudioSource*>(ref.Get()); source && source->IsPlaying())
            clips.push_back(source->GetClip()->GetName());
    return clips;
}

// Reads the expected clip name from the audio asset itself, so the tests hold even if the asset is
// given another clip.
std::string ClipOfAsset(const char* assetPath) {
    return AudioItem::Load(assetPath).AudioClip->GetName();
}

class YarvButtonTest : public GameTest {
protected:
    YarvButtonTest() {
        Sdk::Haptics::HapticsSdk::SetBackend(haptics);
        AudioManager::Init();
        Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Engine::GraphicRaycaster>();
    }

    // A started button whose state clips record their names as they start; the start's clip is cleared.
    YarvButton& MakeStartedButton(bool animated = true) {
        // The frame must come before the clearing, because the start's clip is recorded during
        // that frame.
        YarvButton& button = MakeButton(animated);
        StepFrames(1);
        plays.clear();
        return button;
    }
    // Returns the button before its start, so a test can still change its clips, sound or
    // interactable state and see what the start makes of them.
    YarvButton& MakeButton(bool animated = true) {
        YarvButton& button = MakeYarvButton(canvas.GetTransform(), "Play", BUTTON_SIZE);
        button.SetAnimations({RecordingClip("Normal"), RecordingClip("Pressed"), RecordingClip("Disabled")});
        button.SetAnimated(animated);
        button.AddListener([this] { ++clicks; });
        return button;
    }
    // Long enough to be still playing whenever a test looks.
    Engine::AnimationClip RecordingClip(std::string name) {
        // Adding the name only at t = 0 gives one entry per play, however many frames follow. The
        // lambda holds the fixture by pointer and the name by copy, so the clip must not be
        // sampled once the fixture is gone.
        return {name, 60.0f, Engine::WrapMode::Once, [this, name](float t, Engine::GameObject&) {
                    if (t == 0.0f)
                        plays.push_back(name);
                }};
    }

    static glm::vec2 CenterOf(const YarvButton& button) {
        const Engine::Rect rect = Engine::RectTransform::ScreenRectOf(button.GetGameObject());
        return (rect.min + rect.max) * 0.5f;
    }
    static void Tap(const YarvButton& button) {
        Engine::ScriptedInput::Tap(CenterOf(button));
        StepFrames(2);
    }
    static Engine::Animation& ClipPlayerOf(const YarvButton& button) {
        return *button.GetGameObject().GetComponent<Engine::Animation>();
    }

    // A new haptics recorder and no sound playing, for the next row of a table.
    void ForgetFeedback() {
        // A fresh recorder starts with no plays, but it must also be handed to the SDK, or haptics
        // would still go to the old one.
        haptics = std::make_shared<Sdk::Haptics::RecordingHapticsBackend>();
        Sdk::Haptics::HapticsSdk::SetBackend(haptics);
        AudioManager::StopAllAudio(AudioManager::AudioPlayType::Audio, AudioManager::AudioLifetime::Scene);
    }
    void ExpectNoFeedback() {
        EXPECT_EQ(clicks, 0);
        EXPECT_THAT(haptics->Plays(), IsEmpty());
        // Looks for an AudioSource of any kind, not just a playing one, so this suits only a test
        // in which no earlier row made a sound.
        EXPECT_EQ(Engine::FindFirstObjectOfType<Engine::AudioSource>(), nullptr) << "no sound player made";
    }

    std::shared_ptr<Sdk::Haptics::RecordingHapticsBackend> haptics =
        std::make_shared<Sdk::Haptics::RecordingHapticsBackend>();
    Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
    std::vector<std::string> plays;
    int clicks = 0;
};

TEST_F(YarvButtonTest, TheStartPlaysTheClipOfTheStateOnce) {
    const struct {
        const char* name;
        bool interactable;
        bool animated;
        bool clipPlayerOnObject;
        std::vector<std::string> plays;
    } cases[] = {
        {"interactable", true, true, true, {"Normal"}},
        {"made non-interactable before the start", false, true, true, {"Disabled"}},
        {"not animated", true, false, true, {}},
        {"not animated nor interactable", false, false, true, {}},
        {"without a clip player of its own", true, true, false, {"Normal"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plays.clear();
        YarvButton& button = MakeButton(c.animated);
        // With its clip player destroyed before the start, the button has to get another by
        // itself: the row still expects Normal, and the assertion after the frame expects an
        // Animation in every row.
        if (!c.clipPlayerOnObject)
            Engine::DestroyImmediate(ClipPlayerOf(button));
        button.SetInteractable(c.interactable);
        EXPECT_THAT(plays, IsEmpty()) << "no clip before the start";

        StepFrames(1);
        EXPECT_THAT(plays, ElementsAreArray(c.plays));
        EXPECT_EQ(button.IsInteractable(), c.interactable);
        ASSERT_NE(button.GetGameObject().GetComponent<Engine::Animation>(), nullptr);
        Engine::DestroyImmediate(button.GetGameObject());
    }
}

TEST_F(YarvButtonTest, SettingInteractablePlaysAClipOnlyOnAChangeOfAnAnimatedButton) {
    // The order of the steps matters, as they run on one button that begins interactable. The
    // first false is a change and plays Disabled, the second is none and plays nothing, and the
    // two trues follow the same pattern with Normal.
    const struct {
        bool value;
        std::vector<std::string> animatedPlays;
    } steps[] = {
        {false, {"Disabled"}},
        {false, {}},
        {true, {"Normal"}},
        {true, {}},
    };
    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated" : "not animated");
        YarvButton& button = MakeStartedButton(animated);
        for (const auto& step : steps) {
            SCOPED_TRACE(step.value);
            plays.clear();
            button.SetInteractable(step.value);
            EXPECT_EQ(button.IsInteractable(), step.value);
            // No frame is stepped after SetInteractable, so the clip's first sample at t = 0 has
            // to come within that call.
            EXPECT_THAT(plays, ElementsAreArray(animated ? step.animatedPlays : std::vector<std::string>{}));
        }
        Engine::DestroyImmediate(button.GetGameObject());
    }
}

TEST_F(YarvButtonTest, AClickPlaysTheSoundAndTheHapticBeforeTheListeners) {
    const struct {
        const char* name;
        bool defaults;
        bool clips;
        const char* asset;
        PresetType preset;
    } cases[] = {
        {"the defaults", true, true, "Audio/Button", PresetType::MediumImpact},
        {"its own choices, without clips", false, false, "Audio/Wrong", PresetType::Failure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto log = LogCapture::Install();
        ForgetFeedback();
        YarvButton& button = MakeButton();
        if (!c.defaults) {
            button.SetAudioType(AudioType::Wrong);
            button.SetHapticType(HapticType::Failure);
        }
        // The button is still animated but has empty clips, and the check for no log lines below
        // expects it to take them without complaint.
        if (!c.clips)
            button.SetAnimations({});
        std::vector<std::string> soundsAtListener;
        size_t hapticsAtListener = 0;
        // Notes what has already happened at the moment the listeners run. One sound and one
        // haptic seen here prove the order, which the counts taken after the tap could not. It
        // refers to locals of this row, so the button must be destroyed within the row.
        button.AddListener([&] {
            soundsAtListener = PlayingSounds();
            hapticsAtListener = haptics->Plays().size();
        });
        StepFrames(1);

        Tap(button);
        EXPECT_EQ(clicks, 1);
        EXPECT_THAT(soundsAtListener, ElementsAre(ClipOfAsset(c.asset)));
        EXPECT_EQ(hapticsAtListener, 1u);
        EXPECT_THAT(PresetsOf(haptics->Plays()), ElementsAre(c.preset));
        EXPECT_EQ(log->lines.size(), 0u);
        clicks = 0;
        Engine::DestroyImmediate(button.GetGameObject());
    }
}

TEST_F(YarvButtonTest, ListenersStillRunWithSoundOrHapticsSwitchedOff) {
    const struct {
        bool soundOn;
        bool hapticsOn;
    } cases[] = {{false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound " << c.soundOn << ", haptics " << c.hapticsOn);
        // Both switches are stored before the tap, and each governs only its own count: the row
        // {false, true} expects 0 sounds, 1 haptic and still 1 click.
        PersistenceManager::Set(Modules::Audio::AudioManager::PersistedTypes::SoundOn, c.soundOn);
        PersistenceManager::Set(Modules::Utility::Haptic::PersistedTypes::HapticsEnabled, c.hapticsOn);
        ForgetFeedback();
        clicks = 0;
        YarvButton& button = MakeStartedButton();

        Tap(button);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(PlayingSounds().size(), c.soundOn ? 1u : 0u);
        EXPECT_EQ(haptics->Plays().size(), c.hapticsOn ? 1u : 0u);
        Engine::DestroyImmediate(button.GetGameObject());
    }
}

TEST_F(YarvButtonTest, RefusedPointersPlayNoClipAndClickNothing) {
    // The non-interactable case goes through the event system with a scripted tap. The other two
    // call the handlers directly, so there the refusal has to come from the button itself.
    enum class Refusal { SecondaryButton, NotInteractable, Disabled };
    const struct {
        const char* name;
        Refusal refusal;
    } cases[] = {
        {"the secondary button, told directly", Refusal::SecondaryButton},
        {"a non-interactable button, through frames", Refusal::NotInteractable},
        {"a disabled button, told directly", Refusal::Disabled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        YarvButton& button = MakeStartedButton();
        if (c.refusal == Refusal::NotInteractable)
            button.SetInteractable(false);
        if (c.refusal == Refusal::Disabled)
            button.SetEnabled(false);
        // Making the button non-interactable has just played Disabled, so the record is cleared
        // after the refusal is set up, not before.
        plays.clear();

        if (c.refusal == Refusal::NotInteractable) {
            Tap(button);
        } else {
            const int pointer = c.refusal == Refusal::SecondaryButton
                                    ? Engine::PointerEventData::SecondaryButton
                                    : Engine::PointerEventData::PrimaryButton;
            const Engine::PointerEventData eventData{CenterOf(button), pointer};
            button.OnPointerDown(eventData);
            button.OnPointerUp(eventData);
            button.OnPointerClick(eventData);
        }
        EXPECT_THAT(plays, IsEmpty());
        // The recording clips last 60 seconds, so the one begun earlier is still running unless a
        // handler stopped it, as an accepted press would.
        EXPECT_TRUE(ClipPlayerOf(button).IsPlaying()) << "the state clip was not stopped";
        ExpectNoFeedback();
        Engine::DestroyImmediate(button.GetGameObject());
    }
}

TEST_F(YarvButtonTest, APressPlaysThePressedClipAndAnyReleaseTheNormalOne) {
    enum class Meanwhile { Nothing, MadeNonInteractable, MovedOff, SecondaryRelease };
    const struct {
        const char* name;
        bool animated;
        Meanwhile meanwhile;
        std::vector<std::string> plays;
        int clicks;
    } cases[] = {
        {"a tap", true, Meanwhile::Nothing, {"Pressed", "Normal"}, 1},
        {"made non-interactable while pressed",
         true,
         Meanwhile::MadeNonInteractable,
         {"Pressed", "Disabled", "Normal"},
         0},
        {"released off the button", true, Meanwhile::MovedOff, {"Pressed", "Normal"}, 0},
        {"a secondary up ends the press", true, Meanwhile::SecondaryRelease, {"Pressed", "Normal"}, 1},
        {"not animated", false, Meanwhile::Nothing, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        YarvButton& button = MakeStartedButton(c.animated);
        Engine::Animation& clipPlayer = ClipPlayerOf(button);
        // Gives every row a running clip for the press to stop, since a button that is not
        // animated plays none at its start. This play is recorded too, so the clearing has to
        // follow it.
        clipPlayer.Play("Normal");
        plays.clear();

        Engine::ScriptedInput::Press(CenterOf(button));
        StepFrames(1);
        // An animated button is playing again by now, with Pressed in place of Normal. On one that
        // is not animated, Normal was stopped and nothing took its place.
        EXPECT_EQ(clipPlayer.IsPlaying(), c.animated) << "the press stops the clip playing";
        switch (c.meanwhile) {
        case Meanwhile::Nothing:
            break;
        case Meanwhile::MadeNonInteractable:
            // This plays Disabled at once, and the release still plays Normal although the button
            // stays non-interactable. The click is dropped, hence three clips and 0 clicks.
            button.SetInteractable(false);
            break;
        case Meanwhile::MovedOff:
            // The release then lands off the button, which still ends the press with Normal but
            // counts no click.
            Engine::ScriptedInput::MoveTo(glm::vec2(0.0f));
            break;
        case Meanwhile::SecondaryRelease:
            // Two ups reach the button in this case, this direct one and the release below, yet
            // only one Normal is expected, and the click still counts.
            button.OnPointerUp({CenterOf(button), Engine::PointerEventData::SecondaryButton});
            break;
        }
        Engine::ScriptedInput::Release();
        StepFrames(1);
        EXPECT_THAT(plays, ElementsAreArray(c.plays));
        EXPECT_EQ(clicks, c.clicks);
        Engine::DestroyImmediate(button.GetGameObject());
    }
}

TEST_F(YarvButtonTest, ASecondButtonOnTheObjectIsRefused) {
    auto log = LogCapture::Install();
    YarvButton& button = MakeButton();
    // The two adds together must log exactly one exception. It is logged and does not leave
    // AddComponent, so the test runs on to the checks.
    button.GetGameObject().AddComponent<Engine::Button>();
    button.GetGameObject().AddComponent<YarvButton>();

    // Asserted, not just expected, because front() below needs a line to read.
    ASSERT_EQ(log->Count(Engine::LogType::Exception), 1u);
    EXPECT_THAT(log->lines.front().message, ::testing::HasSubstr("more than one button"));
}

} // namespace
