/*
 * Hides a pop-up screen, at once or when its exit transition ends, and then reports it to the
 * screen manager.
 */
#include "Modules/UI/ScreenManager/BaseScreen.h"

#include "Modules/UI/ScreenManager/ScreenManager.h"
#include "Modules/UI/ScreenManager/ScreenTransition.h"
#include "engine/Core/GameObject.h"

namespace Modules::UI::ScreenManager {

void BaseScreen::Prepare(const BaseScreenParameters*) {}

void BaseScreen::HideScreen() {
    auto* transition = GetGameObject().GetComponent<ScreenTransition>();
    if (!transition) {
        Deactivate();
        return;
    }
    // The exit ends later, when the screen may be gone, so the callback checks its Ref first.
    transition->PlayExit([screen = Engine::Ref<BaseScreen>(this)] {
        if (screen)
            screen->Deactivate();
    });
}

void BaseScreen::Deactivate() {
    GetGameObject().SetActive(false);
    ScreenManager::OnScreenHidden(*this);
}

} // namespace Modules::UI::ScreenManager
