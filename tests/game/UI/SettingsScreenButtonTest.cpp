/*
 * Drives a settings toggle through its button and checks three things together: the stored switch,
 * the state the toggle reports and which of its two state objects is active. The toggles are built
 * under a bare canvas, without a settings screen, and a shared table runs the same steps for sound
 * and haptics.
 */
#include "UI/SettingsScreenButton.h"

#include "Modules/Audio/AudioManager/PersistedTypes.h"
#include "Modules/Utility/Haptic/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "support/GameTest.h"

#include <stdexcept>
#include <vector>

namespace {

using Modules::Utility::LocalPersistence::PersistedItem;
using Modules::Utility::LocalPersistence::PersistenceManager;
using UI::SettingsScreenButton;
using UI::SettingsScreenButtonType;

struct ToggleCase {
    const char* name;
    SettingsScreenButtonType type;
    const PersistedItem<bool>* item;
};

const std::vector<ToggleCase> TOGGLES = {
    {"sound", SettingsScreenButtonType::Sound, &Modules::Audio::AudioManager::PersistedTypes::SoundOn},
    {"haptics", SettingsScreenButtonType::Haptic, &Modules::Utility::Haptic::PersistedTypes::HapticsEnabled},
};

// A started toggle on a standard button with its two state objects, outside any screen.
class SettingsScreenButtonTest : public GameTest {
protected:
    // The button must be on the object before the toggle starts, since starting without one
    // throws. The type and both state objects are set before the frame that runs the start.
    SettingsScreenButton& MakeToggle(SettingsScreenButtonType type) {
        Engine::GameObject& object = Engine::GameObject::Create("Toggle", &canvas.GetTransform());
        object.AddComponent<Engine::Button>().OnClick().Subscribe([this] { ++editorListenerCalls; });
        auto& toggle = object.AddComponent<SettingsScreenButton>();
        toggle.buttonType = type;
        toggle.enabledState = &Engine::GameObject::Create("On", &object.GetTransform());
        toggle.disabledState = &Engine::GameObject::Create("Off", &object.GetTransform());
        StepFrames(1);
        return toggle;
    }

    static bool ShowsOn(const SettingsScreenButton& toggle) {
        // Exactly one state object may be active. EXPECT is used because ASSERT cannot return from
        // a function with a result.
        EXPECT_NE(toggle.enabledState->IsActiveSelf(), toggle.disabledState->IsActiveSelf());
        return toggle.enabledState->IsActiveSelf();
    }

    Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
    int editorListenerCalls = 0;
};

TEST_F(SettingsScreenButtonTest, AClickFlipsTheStoredSwitchAndItsStateObjectsInPlaceOfOtherListeners) {
    for (const ToggleCase& c : TOGGLES) {
        SCOPED_TRACE(c.name);
        PersistenceManager::Set(*c.item, false);
        SettingsScreenButton& toggle = MakeToggle(c.type);
        auto& button = *toggle.GetGameObject().GetComponent<Engine::Button>();
        // The switch starts at false, so the first click stores true and the second returns it to
        // false.
        for (const bool expected : {true, false}) {
            button.OnClick().Invoke();
            EXPECT_EQ(PersistenceManager::Get(*c.item), expected);
            EXPECT_EQ(toggle.GetState(), expected);
            EXPECT_EQ(ShowsOn(toggle), expected);
        }
    }
    // Four clicks ran in total, two on each toggle, and the listener added before the toggle
    // started heard none of them.
    EXPECT_EQ(editorListenerCalls, 0);
}

TEST_F(SettingsScreenButtonTest, PrepareRedrawsFromTheStoredSwitch) {
    for (const ToggleCase& c : TOGGLES) {
        SCOPED_TRACE(c.name);
        SettingsScreenButton& toggle = MakeToggle(c.type);
        for (const bool stored : {false, true}) {
            PersistenceManager::Set(*c.item, stored);
            toggle.Prepare();
            EXPECT_EQ(ShowsOn(toggle), stored);
            // Prepare may only read: a redraw that also flipped the switch would fail here.
            EXPECT_EQ(PersistenceManager::Get(*c.item), stored);
        }
    }
}

TEST_F(SettingsScreenButtonTest, StartingWithoutAButtonThrows) {
    canvas.AddComponent<SettingsScreenButton>();
    // Start is called directly so that its exception reaches the test.
    EXPECT_THROW(canvas.GetComponent<SettingsScreenButton>()->Start(), std::logic_error);
}

} // namespace
