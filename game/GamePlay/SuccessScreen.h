#pragma once

#include "GamePlay/PetalBurst.h"
#include "Modules/UI/ScreenManager/BaseScreen.h"
#include "Modules/UI/YarvButton/YarvButton.h"
#include "engine/Core/Object.h"
#include "engine/UI/Text.h"

#include <cstdint>
#include <vector>

namespace Engine {
class GameObject;
}

namespace GamePlay {

// Shown when the last stage of a level is won; the next level is already stored, so going on only
// reloads the play scene. The card names the level just completed and shows its bar over every stage
// filled; it comes in with a burst of petals once the last merge has bloomed, so the merge stays in view.
class SuccessScreen final : public Modules::UI::ScreenManager::BaseScreen {
public:
    static constexpr const char* TITLE = "Level Complete!";
    static constexpr const char* CONTINUE_LABEL = "Continue";

    // The template: a dimmed backdrop and a panel with the title, the level, the stage bar, the continue
    // button and the petals; its entrance waits for the merges' blooms.
    static void Build(Engine::GameObject& root);
    // A merged flower still blooms in the scene.
    static bool IsMergeBlooming();

    // The button goes on to OnClick.
    void PrepareOnce() override;
    // The level and its stages from the live game controller, which still plays the completed level; kept
    // as they are without one.
    void Prepare(const Modules::UI::ScreenManager::BaseScreenParameters* parameters) override;
    // Reloads the play scene.
    void OnClick();
    // Goes on, as the button does: the next level is stored already, and hiding the card would leave a
    // finished board with no way on.
    void OnBack() override { OnClick(); }

    Engine::Ref<Modules::UI::YarvButton::YarvButton> button;
    Engine::Ref<Engine::Text> levelText;
    // Filled from end to end; one marker per stage of the level is shown on it.
    Engine::Ref<Engine::GameObject> stageBar;
    std::vector<Engine::Ref<Engine::GameObject>> stageMarkers;
    Engine::Ref<PetalBurst> petals;

private:
    // stageCount markers spread evenly along the bar, made as needed; the rest hidden.
    void ShowStages(int32_t stageCount);
};

} // namespace GamePlay
