#pragma once

#include "Modules/UI/ScreenManager/BaseScreen.h"
#include "UI/SettingsScreenButton.h"
#include "engine/Core/Object.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

namespace Engine {
class GameObject;
}

namespace Yarv {

// The settings pop-up: sound and haptics toggles, a close button and a hidden A/B status text that a
// quick triple tap on the info area shows or hides.
class SettingsScreen final : public Modules::UI::ScreenManager::BaseScreen {
public:
    static constexpr const char* TITLE = "Settings";
    static constexpr const char* SOUND_LABEL = "Sound";
    static constexpr const char* HAPTIC_LABEL = "Haptics";
    static constexpr const char* CLOSE_LABEL = "Close";

    // The template: a dimmed backdrop and a panel with the title, both toggles, the info area, its
    // hidden text and the close button.
    static void Build(Engine::GameObject& root);

    // Wires the close button and the info trigger; fills the info text with the A/B status and hides it.
    void Start() override;
    // Redraws both toggles from the stored switches; the parameters are ignored.
    void Prepare(const Modules::UI::ScreenManager::BaseScreenParameters* parameters) override;

    void OnHomeButtonClick();
    // The third tap with gaps of at most tapInterval flips the info text's visibility.
    void OnInfoTriggerClicked();

    Engine::Ref<UI::SettingsScreenButton> soundButton;
    Engine::Ref<UI::SettingsScreenButton> hapticButton;
    Engine::Ref<Engine::Button> homeButton;
    Engine::Ref<Engine::Button> infoButton;
    Engine::Ref<Engine::Text> infoText;
    // Seconds.
    float tapInterval = 0.3f;
    // Game time of the last counted tap, in seconds.
    float lastPressedTime = 0.0f;
    int pressCount = 0;
};

} // namespace Yarv
