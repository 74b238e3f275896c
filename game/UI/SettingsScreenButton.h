#pragma once

#include "UI/SettingsScreenButtonType.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"

namespace UI {

// A settings toggle on an object with a Button: shows one of two state objects after its stored switch.
class SettingsScreenButton final : public Engine::Component {
public:
    // Replaces every click listener of the object's Button with its own OnClick.
    // Throws std::logic_error when the object carries no Button.
    void Start() override;

    // The stored switch of buttonType; false for any other type.
    bool GetState() const;
    // Shows the matching state object, then stores the switch.
    void SetState(bool isEnabled);
    // Shows the state object of the stored switch, storing nothing.
    void RefreshState();
    void OnClick();
    // Runs on every showing of the screen that holds the toggle.
    void Prepare();

    SettingsScreenButtonType buttonType = SettingsScreenButtonType::Sound;
    Engine::Ref<Engine::GameObject> enabledState;
    Engine::Ref<Engine::GameObject> disabledState;

private:
    void ShowState(bool isEnabled);
};

} // namespace UI
