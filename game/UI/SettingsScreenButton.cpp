/*
 * Ties a click to one of two stored switches and to the pair of objects that display it.
 * buttonType picks the switch: haptics go through PersistenceManager, sound through AudioManager,
 * and the component keeps no copy of the value. GetState reads, SetState writes, and both the
 * write and the refresh path display through ShowState.
 */
#include "UI/SettingsScreenButton.h"

#include "Modules/Audio/AudioManager/AudioManager.h"
#include "Modules/Utility/Haptic/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "engine/UI/Button.h"

#include <stdexcept>

namespace UI {

using Modules::Audio::AudioManager::AudioManager;
using Modules::Utility::LocalPersistence::PersistenceManager;
namespace Haptic = Modules::Utility::Haptic;

void SettingsScreenButton::Start() {
    auto* button = GetGameObject().GetComponent<Engine::Button>();
    if (!button)
        throw std::logic_error("SettingsScreenButton needs a Button on its object");
    button->OnClick().Clear();
    // The listener holds a Ref instead of a bare this, so a click that arrives after the component
    // is destroyed does nothing.
    button->OnClick().Subscribe([toggle = Engine::Ref<SettingsScreenButton>(this)] {
        if (toggle)
            toggle->OnClick();
    });
}

bool SettingsScreenButton::GetState() const {
    switch (buttonType) {
    case SettingsScreenButtonType::Haptic:
        return PersistenceManager::Get(Haptic::PersistedTypes::HapticsEnabled);
    case SettingsScreenButtonType::Sound:
        return AudioManager::IsAudioOn();
    }
    return false;
}

void SettingsScreenButton::SetState(bool isEnabled) {
    ShowState(isEnabled);
    switch (buttonType) {
    case SettingsScreenButtonType::Haptic:
        PersistenceManager::Set(Haptic::PersistedTypes::HapticsEnabled, isEnabled);
        break;
    case SettingsScreenButtonType::Sound:
        AudioManager::SetIsAudioOn(isEnabled);
        break;
    }
}

void SettingsScreenButton::RefreshState() {
    ShowState(GetState());
}

// Flips the stored value, then reads it back, so the display ends on what the store holds even if
// that differs from the value just set.
void SettingsScreenButton::OnClick() {
    SetState(!GetState());
    RefreshState();
}

void SettingsScreenButton::Prepare() {
    RefreshState();
}

// Either object may be unset; the other still follows the switch.
void SettingsScreenButton::ShowState(bool isEnabled) {
    if (enabledState)
        enabledState->SetActive(isEnabled);
    if (disabledState)
        disabledState->SetActive(!isEnabled);
}

} // namespace UI
