#pragma once

#include "Modules/UI/ScreenManager/BaseScreen.h"
#include "Modules/UI/YarvButton/YarvButton.h"
#include "engine/Core/Object.h"

namespace Engine {
class GameObject;
}

namespace GamePlay {

// Shown when a stage is lost: retry plays the level again from its first stage; from the third attempt
// at a level on, skip passes it.
class FailScreen final : public Modules::UI::ScreenManager::BaseScreen {
public:
    static constexpr const char* TITLE = "Out of Room";
    static constexpr const char* RETRY_LABEL = "Retry";
    static constexpr const char* SKIP_LABEL = "Skip";
    // The attempt counted at the scene's start from which skip is offered.
    static constexpr int SKIP_FROM_ATTEMPT = 3;

    // The template: a dimmed backdrop and a panel with the title, the retry button and the hidden skip
    // button.
    static void Build(Engine::GameObject& root);

    // The buttons go on to OnRetryClick and OnSkipClick; skip is shown from the third attempt.
    void PrepareOnce() override;
    // Reloads the play scene.
    void OnRetryClick();
    // Retries, as the main button does: hiding the card would leave a lost board with no way on, and
    // skipping a level is never done by accident.
    void OnBack() override { OnRetryClick(); }
    // The live game controller's skip; nothing without one.
    void OnSkipClick();

    Engine::Ref<Modules::UI::YarvButton::YarvButton> retryButton;
    Engine::Ref<Modules::UI::YarvButton::YarvButton> skipButton;
};

} // namespace GamePlay
