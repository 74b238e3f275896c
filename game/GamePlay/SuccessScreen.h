#pragma once

#include "Modules/UI/ScreenManager/BaseScreen.h"
#include "Modules/UI/YarvButton/YarvButton.h"
#include "engine/Core/Object.h"

namespace Engine {
class GameObject;
}

namespace GamePlay {

// Shown when the last stage of a level is won; the next level is already stored, so going on only
// reloads the play scene.
class SuccessScreen final : public Modules::UI::ScreenManager::BaseScreen {
public:
    static constexpr const char* TITLE = "Level Complete!";
    static constexpr const char* CONTINUE_LABEL = "Continue";

    // The template: a dimmed backdrop and a panel with the title and the continue button.
    static void Build(Engine::GameObject& root);

    // The button goes on to OnClick.
    void PrepareOnce() override;
    // Reloads the play scene.
    void OnClick();
    // Goes on, as the button does: the next level is stored already, and hiding the card would leave a
    // finished board with no way on.
    void OnBack() override { OnClick(); }

    Engine::Ref<Modules::UI::YarvButton::YarvButton> button;
};

} // namespace GamePlay
