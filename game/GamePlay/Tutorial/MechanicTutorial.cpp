/*
 * Runs the tutorial as a small state machine driven by Update. A level-start event fills _pending
 * with the stage's unseen mechanics; once the board has been still long enough, TryShowNext takes
 * the first one with a tappable node, and Show and FollowTarget put the hand and hint on screen.
 * _target set means a hand is up; _shown set without _target means only the hint lingers. HideHand
 * clears the first, HideAll clears both, and neither touches _pending.
 */
#include "GamePlay/Tutorial/MechanicTutorial.h"

#include "GamePlay/Tutorial/MechanicDetector.h"
#include "GamePlay/Tutorial/PersistedTypes.h"
#include "GamePlay/Tutorial/TutorialTarget.h"
#include "LevelEditor/GameController.h"
#include "Modules/Utility/GameEventHub/GameEventHandler.h"
#include "Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "Modules/Utility/InputController/InputControllerBase.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Physics/Camera.h"
#include "engine/UI/Canvas.h"

#include <algorithm>
#include <cstddef>

namespace GamePlay::Tutorial {
namespace {

using LevelEditor::GameController;
using Modules::Utility::GameEventHub::GameEventHandler;
using Modules::Utility::GameEventHub::GameEventHubHelper;
using Modules::Utility::GameEventHub::GameEventType;
using Modules::Utility::LevelSystem::LevelHelper;
using Modules::Utility::LocalPersistence::PersistenceManager;

// Awake and OnDestroy both build their handler here, so that registering and unregistering name
// the same method on the same object.
GameEventHandler LevelStartHandler(MechanicTutorial& tutorial) {
    return GameEventHandler::Member<&MechanicTutorial::OnLevelStartDistribute>(tutorial);
}

// A level the table does not list counts as one stage: the tutorial never stops a stage that plays.
int32_t StageCountOf(int32_t levelIndex) {
    // The table is searched by real level index, so the played index has to be converted first.
    const int32_t realLevel = LevelHelper::GetRealLevelIndex(levelIndex);
    for (const auto& info : LevelHelper::GetLevelsInfo().LevelsInfo)
        if (info.LevelIndex == realLevel)
            return info.StageCount;
    return 1;
}

// A missing input controller counts as disabled input, which keeps new hands from showing.
bool IsInputEnabled() {
    const auto* input = Modules::Utility::InputController::InputControllerBase::Instance();
    return input && input->IsInputEnabled();
}

void SetShown(Engine::Component* part, bool shown) {
    if (part)
        part->GetGameObject().SetActive(shown);
}

} // namespace

void MechanicTutorial::Awake() {
    GameEventHubHelper::Register(GameEventType::LevelStart, std::nullopt, LevelStartHandler(*this));
}

void MechanicTutorial::OnDestroy() {
    GameEventHubHelper::Unregister(GameEventType::LevelStart, std::nullopt, LevelStartHandler(*this));
}

void MechanicTutorial::OnLevelStartDistribute(const Parameters&) {
    // Clearing comes before the early return, so nothing of the previous stage stays up when there
    // is no controller or stage record.
    HideAll();
    _pending.clear();
    _stillSeconds = 0.0f;
    const GameController* controller = GameController::Ins();
    if (!controller || !controller->StageRecord())
        return;
    _pending = MechanicDetector::Detect(controller->StageRecord()->custom_level_properties,
                                        StageCountOf(controller->LevelIndex));
    // Stored flags are read only here, once per stage start; Update relies on _pending holding
    // unseen mechanics.
    std::erase_if(_pending, [](const MechanicSighting& sighting) {
        return PersistenceManager::Get(PersistedTypes::Seen(sighting.mechanic));
    });
}

void MechanicTutorial::Update() {
    const GameController* controller = GameController::Ins();
    // What a decided stage did not get to show waits for the next stage that holds it.
    if (!controller || controller->IsStageComplete()) {
        HideAll();
        _pending.clear();
        return;
    }
    // While a hand is up the frame ends in this branch: the hint's countdown does not run and no
    // stillness is gathered.
    if (_target) {
        const bool pressed = Engine::Input::GetPointerDown();
        // A press anywhere sends the hand away, not just one on the target.
        if (pressed || !TutorialTarget::IsTappable(*_target)) {
            HideHand();
            _hintSecondsLeft = HINT_LINGER_SECONDS;
        } else {
            FollowTarget(*controller);
        }
        return;
    }
    // When the countdown ends, HideAll also zeroes _stillSeconds, so a waiting mechanic needs a
    // fresh 0.5 seconds of stillness. A mechanic ready sooner than that simply takes over the
    // lingering hint.
    if (_shown) {
        _hintSecondsLeft -= Engine::Time::UnscaledDeltaTime();
        if (_hintSecondsLeft <= 0.0f)
            HideAll();
    }
    if (IsBoardStill(*controller))
        _stillSeconds += Engine::Time::UnscaledDeltaTime();
    else
        _stillSeconds = 0.0f;
    // _stillSeconds is not reset when no node can be tapped, so the search repeats each frame
    // until one can. A held pointer also delays the hand, as the release may still change the
    // board.
    if (_stillSeconds >= SETTLE_SECONDS && !_pending.empty() && IsInputEnabled() &&
        !Engine::Input::GetPointer())
        TryShowNext(*controller);
}

const LevelEditor::NodeBase* MechanicTutorial::HandTarget() const {
    return _target.Get();
}

// The camera rests: the hand would otherwise point at a board that is still sliding in.
bool MechanicTutorial::IsBoardStill(const GameController& controller) {
    const Engine::Transform* camera = controller.CameraTransform();
    // Without a camera the position is empty, and two empty positions in a row compare equal, so
    // that counts as still. The first frame with a camera never does, because the last position is
    // still empty.
    const std::optional<glm::vec3> position =
        camera ? std::optional(camera->GetPosition()) : std::optional<glm::vec3>();
    const bool still = position == _lastCameraPosition;
    _lastCameraPosition = position;
    return still;
}

void MechanicTutorial::TryShowNext(const GameController& controller) {
    // Mechanics without a target are passed over but stay in the list for a later try.
    for (auto it = _pending.begin(); it != _pending.end(); ++it)
        if (LevelEditor::NodeBase* target = TutorialTarget::Find(*it, controller)) {
            // Copied out before the erase, which invalidates the iterator.
            const Mechanic mechanic = it->mechanic;
            _pending.erase(it);
            Show(mechanic, *target);
            // Placed in the same frame it is shown, so the hand does not appear at its previous
            // spot.
            FollowTarget(controller);
            return;
        }
}

// Stored as seen as soon as it shows: a player who leaves now has still been shown it.
void MechanicTutorial::Show(Mechanic mechanic, LevelEditor::NodeBase& target) {
    PersistenceManager::Set(PersistedTypes::Seen(mechanic), true);
    _shown = mechanic;
    _target = target;
    if (Engine::Text* text = hintText.Get())
        text->SetText(InfoOf(mechanic).hint);
    SetShown(hint.Get(), true);
    SetShown(hand.Get(), true);
}

// Runs each frame while the hand is up, so hand and hint keep up with a moving camera or a log's
// changing front flower.
void MechanicTutorial::FollowTarget(const GameController& controller) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera || !_target)
        return;
    if (TutorialHand* shownHand = hand.Get())
        shownHand->PointAt(glm::vec2(camera->WorldToScreenPoint(TutorialTarget::TapPoint(*_target))));
    Engine::RectTransform* line = hint.Get();
    if (!line || controller.slots.empty())
        return;
    // With 7 slots this is index 3. Only the slot's height is used below.
    const GamePlay::TileSlot* middle = controller.slots[controller.slots.size() / 2].Get();
    if (!middle)
        return;
    const float trayY = camera->WorldToScreenPoint(middle->GetTransform().GetPosition()).y;
    // Screen pixels become reference units before the offset is added: at a scale factor of 2, a
    // tray at 400 pixels puts the hint at 200 + 150 = 350. This relies on the bottom-centre anchor
    // the builder gives the pill.
    line->SetAnchoredPosition({0.0f, trayY / Engine::Canvas::ScaleFactor() + HINT_ABOVE_TRAY});
}

// The next hand waits for the board to settle after the press that sent this one away.
void MechanicTutorial::HideHand() {
    _target = {};
    _stillSeconds = 0.0f;
    SetShown(hand.Get(), false);
}

void MechanicTutorial::HideAll() {
    HideHand();
    _shown.reset();
    SetShown(hint.Get(), false);
}

} // namespace GamePlay::Tutorial
