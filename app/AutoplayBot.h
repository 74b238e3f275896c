#pragma once

#include "engine/Core/Object.h"
#include "tools/solver/Board.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Engine {
class Button;
class Camera;
} // namespace Engine

namespace LevelEditor {
class GameController;
class NodeBase;
} // namespace LevelEditor

namespace App {

// Plays the live play scene as a player would, looking at it between frames: once the board has settled (no
// flight or match pending, the camera still) it asks its chooser (the solver, or the player-like bot) once
// for the next tap and presses where that node shows on screen, or, when the camera does not show it, at the
// first node the rules let it tap that does show; a node the water has not reached is pressed only when the
// chooser asks for it, and the game refuses it as a wrong move; on the end screens it presses "Continue" or
// "Retry", "Skip" once the level keeps being lost, and "Skip" on the screen of a level that could not be
// loaded. Every press goes through the scripted pointer, so the game's own input and UI paths take it. A
// stage with nothing to press on screen offers no way on, so the bot itself moves the game on to the next
// level.
class AutoplayBot {
public:
    struct StageReport {
        int32_t level = 0;
        int32_t stage = 0;
        bool won = false;
        // Flowers taken into the tray and refused taps, as the controller counted them.
        int32_t moves = 0;
        int32_t wrongMoves = 0;
        // Presses on a node that never showed in the tray and were made again.
        int32_t missedPresses = 0;
        // The level is over with this stage: its last stage won, a loss at an attempt that the fail screen
        // offers the skip at, which the bot takes, or a stage that could not be played.
        bool endsLevel = false;
        // Why the stage could not be played: it could not be loaded (the reader's reason follows), or nothing
        // to press showed on screen; none for a stage played to its end.
        std::optional<std::string> unplayable;
    };

    static constexpr const char* NOTHING_TO_PRESS = "nothing to press on screen";

    // Simulated time a stage may take, its end screen included, before the bot gives up on it.
    static constexpr int MAX_FRAMES_PER_STAGE = 3 * 60 * 60;
    // Frames a press on a node has to show in the tray before it counts as missed and is tried again.
    static constexpr int TAP_FRAMES = 3;
    // Frames between two presses on an end screen's button, for a screen that is still opening.
    static constexpr int SCREEN_PRESS_FRAMES = 30;

    // Picks the next tap on the rules' board (a node id, which may refuse it); none when there is nothing to
    // tap. Asked once per tap, so a chooser with draws of its own plays as it would headless.
    using TapChooser = std::function<std::optional<int>(const Solver::Board&)>;

    explicit AutoplayBot(TapChooser chooseTap = &SolverTap) : _chooseTap(std::move(chooseTap)) {}

    // The solver's next tap towards a win; without a win from here, the first node that takes a tap, as a
    // player would play on towards the loss.
    static std::optional<int> SolverTap(const Solver::Board& board);

    // After every frame: looks at the scene, queues at most one press for the next frame, and reports the
    // stage that was decided in the frame just run.
    std::optional<StageReport> AfterFrame();

    // Why the bot cannot go on (a stage past its frame cap, the tray parting from the rules); none while it
    // plays.
    const std::optional<std::string>& Failure() const { return _failure; }
    // The stage being played or last played.
    int32_t Level() const { return _stage ? _stage->level : 0; }
    int32_t Stage() const { return _stage ? _stage->stage : 0; }

private:
    struct PlayedStage {
        Engine::Ref<LevelEditor::GameController> controller;
        int32_t level = 0;
        int32_t stage = 0;
        // The rules' view of the board, one tap behind the live one until the tap shows in the tray.
        Solver::Board board;
        int32_t missedPresses = 0;
        bool decided = false;
    };
    // A press on a node, waiting to show as one more move or, on a node that refuses it, one more wrong move.
    struct PendingTap {
        int nodeId = 0;
        size_t movesBefore = 0;
        int32_t wrongMovesBefore = 0;
        int framesLeft = 0;
    };

    bool IsNewStage(const LevelEditor::GameController& controller) const;
    void BeginStage(LevelEditor::GameController& controller);
    StageReport EndStage(const LevelEditor::GameController& controller,
                         std::optional<std::string> unplayable = std::nullopt);

    // False when nothing the rules let it tap shows on screen.
    bool PlayTurn(const LevelEditor::GameController& controller);
    // False while the last press may still show; the mirror takes the tap once it has.
    bool SettlePendingTap(const LevelEditor::GameController& controller);
    bool IsBoardSettled(const LevelEditor::GameController& controller);
    bool TrayMatchesRules(const LevelEditor::GameController& controller);
    // The chosen tap when it shows on screen, else the first node the rules let it tap that shows, with
    // the point to press; none when nothing shows.
    std::optional<std::pair<const LevelEditor::NodeBase*, glm::vec2>>
    ShownTap(const LevelEditor::GameController& controller, const Engine::Camera& camera,
             int chosenTap) const;
    bool IsReadyForTap(const LevelEditor::NodeBase& node);
    void PressNode(const LevelEditor::GameController& controller, const LevelEditor::NodeBase& node,
                   glm::vec2 point);

    void PressEndScreen(const LevelEditor::GameController& controller);
    Engine::Button* EndScreenButton(const LevelEditor::GameController& controller);

    // Always false, for the checks that wait.
    bool Wait(std::string what);
    void Fail(std::string why);

    TapChooser _chooseTap;
    std::optional<PlayedStage> _stage;
    std::optional<PendingTap> _pendingTap;
    // The chooser's answer, kept until its press has shown.
    std::optional<int> _chosenTap;
    int _framesInStage = 0;
    int _framesUntilScreenPress = 0;
    std::string _waitingFor = "the play scene";
    std::optional<std::string> _failure;
};

} // namespace App
