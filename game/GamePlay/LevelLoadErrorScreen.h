#pragma once

#include "Modules/UI/ScreenManager/BaseScreen.h"
#include "Modules/UI/YarvButton/YarvButton.h"
#include "engine/Core/Object.h"
#include "engine/UI/Text.h"

#include <cstdint>
#include <string>

namespace Engine {
class GameObject;
}

namespace GamePlay {

// Shown when a stage of the level cannot be read or built, over the empty board: skip is the way on, to the
// next level, without counting this one as passed.
class LevelLoadErrorScreen final : public Modules::UI::ScreenManager::BaseScreen {
public:
    static constexpr const char* DEFAULT_TITLE = "The level\ncould not be loaded";
    static constexpr const char* BODY = "Skip it to play on with the next level.";
    static constexpr const char* SKIP_LABEL = "Skip";

    // Two lines: the level, then what went wrong.
    static std::string TitleFor(int32_t levelIndex);

    // The template: a dimmed backdrop and a panel with the title, the body and the skip button.
    static void Build(Engine::GameObject& root);

    // The button goes on to OnSkipClick.
    void PrepareOnce() override;
    // LevelLoadErrorScreenParameters name the level in the title; other or absent parameters keep it.
    void Prepare(const Modules::UI::ScreenManager::BaseScreenParameters* parameters) override;
    // The live game controller's skip of a level that cannot be played; nothing without one.
    void OnSkipClick();
    // Skips, as the only button does: the empty board behind offers no other way on.
    void OnBack() override { OnSkipClick(); }

    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Modules::UI::YarvButton::YarvButton> skipButton;
};

} // namespace GamePlay
