/*
 * Polls the back key on each update and hands a press to one receiver, the topmost screen or else
 * the first SettingsButton found.
 */
#include "UI/BackKeyHandler.h"

#include "Modules/UI/ScreenManager/ScreenManager.h"
#include "UI/SettingsButton.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Input/Input.h"

namespace UI {
namespace {

void OnBack() {
    if (auto* screen = Modules::UI::ScreenManager::ScreenManager::TopmostScreen()) {
        screen->OnBack();
        return;
    }
    // With neither a screen nor a settings button, the press does nothing.
    if (const auto* settingsButton = Engine::FindFirstObjectOfType<SettingsButton>())
        settingsButton->OnClick();
}

} // namespace

void BackKeyHandler::Update() {
    if (Engine::Input::GetBackDown())
        OnBack();
}

} // namespace UI
