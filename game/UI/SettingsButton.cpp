/*
 * Turns a click on the object's YarvButton into a request for the default settings screen, passing
 * Source along in the parameters.
 */
#include "UI/SettingsButton.h"

#include "Modules/UI/ScreenManager/ScreenManager.h"
#include "Modules/UI/YarvButton/YarvButton.h"
#include "Yarv/SettingsScreenParameters.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"

#include <stdexcept>

namespace UI {

void SettingsButton::Start() {
    auto* button = GetGameObject().GetComponent<Modules::UI::YarvButton::YarvButton>();
    if (!button)
        throw std::logic_error("SettingsButton needs a YarvButton on its object");
    button->ClearListeners();
    button->AddListener(this, &SettingsButton::OnClick);
}

void SettingsButton::OnClick() const {
    // A local object handed over by address, so the pointer is good only until this function
    // returns.
    const Yarv::SettingsScreenParameters parameters(Source);
    Modules::UI::ScreenManager::ScreenManager::ShowScreen(
        Modules::UI::ScreenManager::ScreenType::DefaultSettingsScreen, &parameters);
}

} // namespace UI
