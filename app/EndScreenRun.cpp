/*
 * Steps the engine with an autoplay bot until the asked end screen has come in, and returns the
 * number of frames that took. The screen decides how the bot plays: SolverTap for success,
 * LosingTap for failure. Each frame runs the engine step first, then looks for both screens, and
 * lets the bot act last. An early end on the other screen, a bot failure or running out of frames
 * writes its reason to out and returns nothing.
 */
#include "EndScreenRun.h"

#include "AutoplayBot.h"
#include "AutoplayRun.h"

#include "GamePlay/FailScreen.h"
#include "GamePlay/SuccessScreen.h"
#include "LevelEditor/GameController.h"
#include "Modules/UI/ScreenManager/ScreenTransition.h"
#include "engine/Core/Frame.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"

#include <fmt/ostream.h>

#include <cstdint>
#include <vector>

namespace App {
namespace {

// Every stage of a level may take the bot its whole allowance.
constexpr int MAX_FRAMES = 4 * AutoplayBot::MAX_FRAMES_PER_STAGE;

const char* NameOf(EndScreen screen) {
    return screen == EndScreen::Success ? "success" : "fail";
}

// The screen of that kind in the scene, or null.
const Engine::GameObject* Shown(EndScreen screen) {
    const Modules::UI::ScreenManager::BaseScreen* found = nullptr;
    if (screen == EndScreen::Success)
        found = Engine::FindFirstObjectOfType<GamePlay::SuccessScreen>();
    else
        found = Engine::FindFirstObjectOfType<GamePlay::FailScreen>();
    return found ? &found->GetGameObject() : nullptr;
}

// The level in play, which a shown end screen ends.
int32_t LevelInPlay() {
    const LevelEditor::GameController* controller = LevelEditor::GameController::Ins();
    // Level 0 stands for having no controller; the value is only used in a message.
    return controller ? controller->LevelIndex : 0;
}

bool HasComeIn(const Engine::GameObject& screen) {
    // A screen without a transition has nothing to wait for and counts as in at once.
    const auto* transition = screen.GetComponent<Modules::UI::ScreenManager::ScreenTransition>();
    return !transition || transition->IsSettled();
}

} // namespace

std::optional<int> EndScreenRun::FillingTap(const Solver::Board& board) {
    // With a match size of 3, a colour held 0 or 1 times passes; at 2, the tap would complete a
    // triple.
    for (const int id : board.TappableIds())
        if (board.GetTray().Count(board.NextColour(id)) < Solver::Tray::MATCH_SIZE - 1)
            return id;
    return std::nullopt;
}

std::optional<int> EndScreenRun::LosingTap(const Solver::Board& board) {
    if (const std::optional<int> filling = FillingTap(board))
        return filling;
    const std::vector<int> taps = board.TappableIds();
    if (taps.empty())
        return std::nullopt;
    // This tap may complete a triple, but it keeps the bot playing when no filling tap is left.
    return taps.front();
}

std::optional<int> EndScreenRun::PlayTo(EndScreen screen, std::ostream& out) {
    const EndScreen other = screen == EndScreen::Success ? EndScreen::Fail : EndScreen::Success;
    AutoplayBot bot(screen == EndScreen::Success ? AutoplayBot::TapChooser(&AutoplayBot::SolverTap)
                                                 : AutoplayBot::TapChooser(&LosingTap));
    // Counting from 1 makes the returned frame equal to the number of engine steps done.
    for (int frame = 1; frame <= MAX_FRAMES; ++frame) {
        Engine::Step(AutoplayRun::FRAME_SECONDS);
        // Looked at before the bot, which presses a button as soon as its screen has come in.
        if (const Engine::GameObject* shown = Shown(screen); shown && HasComeIn(*shown))
            return frame;
        // The other screen need not have settled: its presence already means the level ended the
        // wrong way.
        if (Shown(other)) {
            fmt::print(out, "level {} ended on the {} screen, not the {} screen\n", LevelInPlay(),
                       NameOf(other), NameOf(screen));
            return std::nullopt;
        }
        bot.AfterFrame();
        if (const auto& failure = bot.Failure()) {
            fmt::print(out, "the bot stopped at level {} stage {} before the {} screen: {}\n", bot.Level(),
                       bot.Stage(), NameOf(screen), *failure);
            return std::nullopt;
        }
    }
    fmt::print(out, "no {} screen came in within {} frames\n", NameOf(screen), MAX_FRAMES);
    return std::nullopt;
}

} // namespace App
