#include "Modules/UI/ScreenManager/BaseScreen.h"

#include "Modules/UI/ScreenManager/ScreenManager.h"
#include "engine/Core/GameObject.h"

namespace Modules::UI::ScreenManager {

void BaseScreen::Prepare(const BaseScreenParameters*) {}

void BaseScreen::HideScreen() {
    GetGameObject().SetActive(false);
    ScreenManager::OnScreenHidden(*this);
}

} // namespace Modules::UI::ScreenManager
