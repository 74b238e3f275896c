/*
 * Drives the running game from outside, with one look at it after each frame. AfterFrame finds the
 * current controller, opens a record when a stage begins, and then either plays a turn or works
 * through the end screen. A turn is a chain of checks: the last press is settled first, then the
 * live board must be at rest and its tray must agree with the solver's board, and only then is a
 * tap chosen and pressed. A check that is not met notes what it waits for and leaves the rest to a
 * later frame. The solver's board is read once per stage and then advances only with taps the game
 * has counted.
 */
#include "AutoplayBot.h"

#include "LiveStage.h"
#include "ScreenSight.h"

#include "GamePlay/FailScreen.h"
#include "GamePlay/LevelLoadErrorScreen.h"
#include "GamePlay/SuccessScreen.h"
#include "LevelEditor/Flower.h"
#include "LevelEditor/GameController.h"
#include "LevelEditor/Tunnel.h"
#include "Modules/UI/ScreenManager/ScreenTransition.h"
#include "Modules/Utility/GameController/GameEndType.h"
#include "Modules/Utility/InputController/InputControllerBase.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Input/ScriptedInput.h"
#include "engine/Physics/Camera.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/RectTransform.h"
#include "tools/solver/PuzzleSolver.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace App {
namespace {

using LevelEditor::GameController;

// Neither won nor lost yet, and built.
bool IsInPlay(const GameController& controller) {
    return !controller.IsStageComplete() && !controller.StageLoadError();
}

// The colours standing in the tray, left to right, as the rules number them.
std::vector<int> TrayColours(const GameController& controller) {
    std::vector<int> colours;
    // Empty slots are skipped, so a gap in the live tray does not count as a difference when
    // TrayMatchesRules compares the two.
    for (const auto& slot : controller.slots)
        if (slot && slot->Flower)
            colours.push_back(static_cast<int>(slot->Flower->Color));
    return colours;
}

// A screen takes presses only once it has come in; an element outside every moving screen always does.
bool HasComeIn(const Engine::GameObject& element) {
    using Modules::UI::ScreenManager::ScreenTransition;
    // Walks from the element up through its parents; the nearest transition decides, and any
    // further out are not asked.
    for (const Engine::Transform* t = &element.GetTransform(); t; t = t->GetParent())
        if (const auto* transition = t->GetGameObject().GetComponent<ScreenTransition>())
            return transition->IsSettled();
    return true;
}

} // namespace

// A new stage resets the frame count before the cap is checked, so each stage gets its full
// allowance. Past the controller check _stage is set, because a missing record counts as a new
// stage.
std::optional<AutoplayBot::StageReport> AutoplayBot::AfterFrame() {
    if (_failure)
        return std::nullopt;
    GameController* controller = GameController::Ins();
    if (controller && IsNewStage(*controller))
        BeginStage(*controller);
    // Counted without a controller too, so a play scene that never appears also ends in a failure.
    // The cap is 10800 frames, which is 180 s at 60 frames a second.
    if (++_framesInStage > MAX_FRAMES_PER_STAGE) {
        Fail(fmt::format("stuck for {} frames waiting for {}", MAX_FRAMES_PER_STAGE, _waitingFor));
        return std::nullopt;
    }
    if (!controller) {
        Wait("the play scene");
        return std::nullopt;
    }
    if (IsInPlay(*controller)) {
        if (PlayTurn(*controller))
            return std::nullopt;
        // The report is filled in before the game moves on, while the controller still has this
        // stage's counts.
        StageReport report = EndStage(*controller, NOTHING_TO_PRESS);
        controller->LoadNextLevel();
        return report;
    }
    std::optional<StageReport> report;
    // A stage is reported once, in the first frame that finds it decided; later frames on the end
    // screen only look for a button to press.
    if (!_stage->decided)
        report = EndStage(*controller);
    PressEndScreen(*controller);
    return report;
}

// After a win both conditions must hold: with stage 1 won, an index of 2 is not enough while the
// controller still reads as complete, so the board is not read before the next stage is in play.
bool AutoplayBot::IsNewStage(const GameController& controller) const {
    // The same controller goes on to its next stage after a won one; a lost stage or a level left reloads
    // the scene.
    return !_stage || _stage->controller.Get() != &controller ||
           (_stage->decided && !controller.IsStageComplete() && controller.StageIndex != _stage->stage);
}

void AutoplayBot::BeginStage(GameController& controller) {
    // Reads the live board into the rules' board. From here on only SettlePendingTap changes it,
    // so a stage must be read before its first press.
    _stage.emplace(PlayedStage{controller, controller.LevelIndex, controller.StageIndex,
                               Solver::Board(LiveStage::Read(controller))});
    _pendingTap.reset();
    _chosenTap.reset();
    _framesInStage = 0;
    // A pause left over from the last end screen must not delay the first press on the next one.
    _framesUntilScreenPress = 0;
}

// Closes the record and turns the controller's counts into a report. A load error takes the place
// of the reason passed in, and a stage with either reason is not a win.
AutoplayBot::StageReport AutoplayBot::EndStage(const GameController& controller,
                                               std::optional<std::string> unplayable) {
    using Modules::Utility::GameController::GameEndType;
    using Modules::Utility::LevelSystem::LevelHelper;
    // Keeps AfterFrame from reporting the stage again and lets IsNewStage accept the controller's
    // next stage index.
    _stage->decided = true;
    _pendingTap.reset();
    _chosenTap.reset();
    StageReport report;
    report.level = _stage->level;
    report.stage = _stage->stage;
    if (const auto& error = controller.StageLoadError())
        unplayable = fmt::format("could not be loaded ({})", *error);
    // The end type may still be the won stage's before this one.
    report.won = !unplayable && controller.GameEndType() == GameEndType::Success;
    report.moves = static_cast<int32_t>(controller.MoveSequence().size());
    report.wrongMoves = controller.WrongMoveCount();
    report.missedPresses = _stage->missedPresses;
    // With three stages in a level, winning stage 2 leaves the level open and winning stage 3 ends
    // it. A loss ends it from the same attempt on at which EndScreenButton turns from retry to
    // skip, so the report agrees with the button pressed.
    if (unplayable)
        report.endsLevel = true;
    else
        report.endsLevel = report.won ? report.stage == LevelHelper::GetLevelInfo(report.level).StageCount
                                      : controller.AttemptNumber() >= GamePlay::FailScreen::SKIP_FROM_ATTEMPT;
    report.unplayable = std::move(unplayable);
    return report;
}

// True also stands for waiting and for a failed tray check; AfterFrame takes false as the sign to
// leave the level.
bool AutoplayBot::PlayTurn(const GameController& controller) {
    // The order matters: settling the last press brings the rules' board up to date, and the trays
    // can be compared only when no flower is in flight and no match is still standing.
    if (!SettlePendingTap(controller) || !IsBoardSettled(controller) || !TrayMatchesRules(controller))
        return true;
    // The rules decide a stage with its last tap; the game once that flower has landed.
    if (!_chosenTap && _stage->board.GetOutcome() == Solver::Outcome::Playing)
        _chosenTap = _chooseTap(_stage->board);
    // Reached when the rules have already decided the stage or the chooser found nothing to tap.
    // Either way the bot makes no press until the game decides, and the frame cap bounds the wait.
    if (!_chosenTap) {
        Wait("the game to decide the stage");
        return true;
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) {
        Wait("a camera");
        return true;
    }
    const auto shown = ShownTap(controller, *camera, *_chosenTap);
    if (!shown)
        return false;
    const auto& [node, point] = *shown;
    if (IsReadyForTap(*node))
        PressNode(controller, *node, point);
    return true;
}

std::optional<std::pair<const LevelEditor::NodeBase*, glm::vec2>>
AutoplayBot::ShownTap(const GameController& controller, const Engine::Camera& camera, int chosenTap) const {
    // The chosen node goes first. It usually appears again among the tappable ones, which only
    // means a second look: with 7 chosen and 3, 7, 9 tappable, the order is 7, 3, 7, 9.
    std::vector<int> candidates{chosenTap};
    const std::vector<int> tappable = _stage->board.TappableIds();
    candidates.insert(candidates.end(), tappable.begin(), tappable.end());
    for (const int id : candidates) {
        const LevelEditor::NodeBase& node = controller.GetNode(id);
        if (const std::optional<glm::vec2> point = ScreenSight::PressPoint(camera, node.GetTransform()))
            return std::pair{&node, *point};
    }
    return std::nullopt;
}

// Tells what became of a press by comparing the controller's counts with those noted when it was
// made. True means that nothing is pending any more and the turn may go on in this same frame.
bool AutoplayBot::SettlePendingTap(const GameController& controller) {
    if (!_pendingTap)
        return true;
    if (controller.MoveSequence().size() > _pendingTap->movesBefore) {
        // Takes the node that was pressed, which differs from the chosen one when ShownTap had to
        // fall back on another. Clearing the choice then has the chooser look at the board as it
        // now is.
        _stage->board.Tap(_pendingTap->nodeId);
        _pendingTap.reset();
        _chosenTap.reset();
        return true;
    }
    // A refused tap leaves the rules' board as it was, but the choice is dropped, so the chooser
    // is asked anew.
    if (controller.WrongMoveCount() > _pendingTap->wrongMovesBefore) {
        _pendingTap.reset();
        _chosenTap.reset();
        return true;
    }
    // A press that never showed is made again; the frame cap ends a node that keeps refusing.
    if (--_pendingTap->framesLeft <= 0) {
        // With three frames allowed, the third look that finds no change drops the press. The
        // choice stays, so the next turn goes for the same node without asking the chooser again.
        ++_stage->missedPresses;
        _pendingTap.reset();
    }
    return false;
}

// Each unmet condition returns through Wait, so the first one found is the one named if the stage
// gets stuck.
bool AutoplayBot::IsBoardSettled(const GameController& controller) {
    const auto* input = Modules::Utility::InputController::InputControllerBase::Instance();
    if (!input || !input->IsInputEnabled())
        return Wait("input to be switched on");
    // A controller without a camera transform counts as having a still camera.
    const Engine::Transform* camera = controller.CameraTransform();
    if (camera && Engine::Tweens::IsTweening(camera->GetId()))
        return Wait("the camera to stop");
    std::map<LevelEditor::FlowerColor, int> standing;
    for (const auto& slot : controller.slots) {
        const LevelEditor::Flower* flower = slot ? slot->Flower.Get() : nullptr;
        if (!flower)
            continue;
        if (!flower->IsReadyForMatch || flower->IsMovingToTile)
            return Wait("the flights to the tray");
        // Enough landed flowers of one colour mean a match that the game has yet to clear away;
        // comparing trays now would set them against a tray without them.
        if (++standing[flower->Color] == Solver::Tray::MATCH_SIZE)
            return Wait("a match");
    }
    return true;
}

bool AutoplayBot::TrayMatchesRules(const GameController& controller) {
    const std::vector<int> live = TrayColours(controller);
    const auto rules = _stage->board.GetTray().Slots();
    // Both ends are given, so length counts as well as order: live [2 5] against rules [2 5 5] is
    // a mismatch.
    if (std::equal(live.begin(), live.end(), rules.begin(), rules.end()))
        return true;
    // A mismatch is final: the solver's choices would rest on a board that is no longer the one
    // being played.
    Fail(fmt::format("the tray holds colours [{}] where the rules give [{}]", fmt::join(live, " "),
                     fmt::join(rules, " ")));
    return false;
}

// Solves from the board as it stands on every call and uses only the first tap, so a refused press
// or a fallback to another node needs no repair of an older plan.
std::optional<int> AutoplayBot::SolverTap(const Solver::Board& board) {
    const Solver::Solution solution = Solver::PuzzleSolver::Solve(board);
    if (solution.verdict == Solver::Verdict::Solved && !solution.taps.empty())
        return solution.taps.front();
    const std::vector<int> taps = board.TappableIds();
    if (taps.empty())
        return std::nullopt;
    return taps.front();
}

bool AutoplayBot::IsReadyForTap(const LevelEditor::NodeBase& node) {
    // Pressed to be refused: the rules' board has it blocked, and water only ever reaches the live board
    // later.
    if (_stage->board.IsBlocked(node.Id))
        return true;
    // The rules' board has this node free while the live one still holds it blocked, so a press
    // now would be counted as a wrong move.
    if (node.IsBlocked)
        return Wait(fmt::format("water to reach node {}", node.Id));
    // A tunnel takes a press only while it holds a flower that has not been collected; for other
    // nodes the cast gives null and the check is passed.
    const auto* tunnel = dynamic_cast<const LevelEditor::Tunnel*>(&node);
    if (tunnel && !(tunnel->CurrentFlower && !tunnel->CurrentFlower->IsCollected))
        return Wait(fmt::format("tunnel {} to bring out its flower", node.Id));
    return true;
}

void AutoplayBot::PressNode(const GameController& controller, const LevelEditor::NodeBase& node,
                            glm::vec2 point) {
    Engine::ScriptedInput::Tap(point);
    // The counts are noted along with the press, so that SettlePendingTap sees any later rise as
    // its result.
    _pendingTap =
        PendingTap{node.Id, controller.MoveSequence().size(), controller.WrongMoveCount(), TAP_FRAMES};
    Wait(fmt::format("a press on node {} to show in the tray", node.Id));
}

void AutoplayBot::PressEndScreen(const GameController& controller) {
    // After a press the next 30 calls only count down; the 31st looks for a button again.
    if (_framesUntilScreenPress > 0) {
        --_framesUntilScreenPress;
        return;
    }
    Engine::Button* button = EndScreenButton(controller);
    if (!button) {
        // EndScreenButton may have failed the run itself; otherwise no screen is up yet and the
        // bot waits.
        if (!_failure)
            Wait("the next stage or an end screen");
        return;
    }
    if (!HasComeIn(button->GetGameObject())) {
        Wait(fmt::format("the screen of the button \"{}\" to come in", button->GetGameObject().GetName()));
        return;
    }
    const Engine::Rect rect = Engine::RectTransform::ScreenRectOf(button->GetGameObject());
    // Presses the middle of the button: corners (100, 200) and (300, 260) give (200, 230).
    Engine::ScriptedInput::Tap((rect.min + rect.max) * 0.5f);
    _framesUntilScreenPress = SCREEN_PRESS_FRAMES;
    Wait(fmt::format("the button \"{}\" to leave its screen", button->GetGameObject().GetName()));
}

// Looks for the success screen first, then the load error, then the fail screen. Null means that
// there is no button to press yet, or that the run has just failed.
Engine::Button* AutoplayBot::EndScreenButton(const GameController& controller) {
    if (const auto* success = Engine::FindFirstObjectOfType<GamePlay::SuccessScreen>())
        return success->button.Get();
    if (const auto* loadError = Engine::FindFirstObjectOfType<GamePlay::LevelLoadErrorScreen>())
        return loadError->skipButton.Get();
    const auto* fail = Engine::FindFirstObjectOfType<GamePlay::FailScreen>();
    if (!fail)
        return nullptr;
    if (controller.AttemptNumber() < GamePlay::FailScreen::SKIP_FROM_ATTEMPT)
        return fail->retryButton.Get();
    if (fail->skipButton && fail->skipButton->GetGameObject().IsActiveInHierarchy())
        return fail->skipButton.Get();
    // Retrying here would contradict EndStage, which has already reported the level as over at
    // this attempt.
    Fail(fmt::format("the fail screen offers no skip at attempt {}", controller.AttemptNumber()));
    return nullptr;
}

bool AutoplayBot::Wait(std::string what) {
    // Only the latest reason is kept; it becomes part of the failure message when the frame cap is
    // reached.
    _waitingFor = std::move(what);
    return false;
}

void AutoplayBot::Fail(std::string why) {
    // Once this is set, AfterFrame returns at its top, so no further press is made and the first
    // reason stays.
    _failure = std::move(why);
}

} // namespace App
