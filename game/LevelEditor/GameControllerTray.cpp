/*
 * Runs the tray: it takes tapped flowers into slots, matches threes of a colour, closes the gaps
 * and decides whether the stage is won or lost. A tap goes through OnFlowerTap, which has
 * UpdateSlotsForNewFlower choose and clear a slot, gives it a basket and sends the flower there.
 * CheckForMatchUpdate later empties slots and SortTiles moves the rest left. Both end checks stop
 * unless the stage is undecided, and both send their event before StageIndex changes, because the
 * event's parameters read it.
 */
#include "GamePlay/Basket.h"
#include "LevelEditor/Flower.h"
#include "LevelEditor/GameController.h"
#include "LevelEditor/Tunnel.h"
#include "Modules/Analytics/AnalyticsManager/AnalyticsManager.h"
#include "Modules/Audio/AudioManager/AudioManager.h"
#include "Modules/UI/LevelInfoPlate/LevelInfoPlate.h"
#include "Modules/UI/ScreenManager/ScreenManager.h"
#include "Modules/Utility/GameController/GameEndType.h"
#include "Modules/Utility/Haptic/HapticManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Storage/PlayerPrefs.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace LevelEditor {
namespace {

using Modules::Analytics::AnalyticsManager::AnalyticsManager;
using Modules::Analytics::AnalyticsManager::FTUE::AnalyticsFTUEType;
using Modules::Audio::AudioManager::AudioManager;
using Modules::Audio::AudioManager::AudioType;
using Modules::UI::ScreenManager::ScreenManager;
using Modules::UI::ScreenManager::ScreenType;
using Modules::Utility::GameEventHub::GameEventType;
namespace Framework = Modules::Utility::GameController;

// Uses nothing of the controller, so the delayed calls that lead here need to capture nothing.
void PlayEndOfLevel(AudioType sound, ScreenType screen) {
    // The stage is decided and its progress stored: a good moment for the copy a damaged store comes back
    // from.
    Engine::PlayerPrefs::KeepBackup();
    AudioManager::PlayAudio(sound);
    ScreenManager::ShowScreen(screen);
}

// The exception names the slot's object, so a tray wired wrongly can be traced to the slot at
// fault.
Engine::Transform& FlowerTargetOf(const GamePlay::TileSlot& slot) {
    if (Engine::Transform* target = slot.FlowerTarget.Get())
        return *target;
    throw std::logic_error(slot.GetGameObject().GetName() + " has no FlowerTarget");
}

// The middle flower's match target; a template without one meets at the flower itself.
glm::vec3 MeetingPoint(const Flower& middle) {
    const Engine::Transform* target = middle.MatchTarget.Get();
    return (target ? *target : middle.GetTransform()).GetPosition();
}

} // namespace

// The tunnel is null for a flower that is a node of its own. A refused tap adds to the wrong moves
// and changes nothing else: it is not recorded, heard or felt.
void GameController::OnFlowerTap(Flower& flower, Tunnel* tunnel) {
    if (IsFull()) {
        ++_wrongMoveCount;
        return;
    }
    const int32_t index = UpdateSlotsForNewFlower(flower);
    // Only a tray with a gap before its colour standing in the last slot has no place for the flower.
    if (index < 0) {
        ++_wrongMoveCount;
        return;
    }
    // Recorded only once a slot is certain, so the length of this list is the number of accepted
    // moves.
    _moveSequence.push_back(flower.Id);
    AnalyticsManager::SendFTUEEventOnce(AnalyticsFTUEType::FirstTap);
    Modules::Utility::Haptic::HapticManager::Play(Modules::Utility::Haptic::HapticType::Medium_Intensity);
    AudioManager::PlayAudio(AudioType::FlowerTap);
    GamePlay::TileSlot& slot = Slot(static_cast<size_t>(index));
    // When the flower joins its colour, UpdateSlotsForNewFlower has only cleared the slot, and
    // this line fills it. In the other case it repeats the same assignment.
    slot.Flower = flower;
    UpdateBasketForIndex(index, flower);
    flower.MoveToTile(slot.GetTransform().GetPosition(), slot.GetTransform().GetEulerAngles());
    flower.OnMoveStartToTile();
    flower.SetIsCollected(true);
    // A tunnel opens its neighbours only once its last flower is taken.
    if (tunnel && !tunnel->IsFinished())
        return;
    // A tunnel's flowers are not nodes, so the tunnel's id is the one whose neighbours open.
    const int32_t collectedId = tunnel ? tunnel->Id : flower.Id;
    Engine::Log(std::to_string(collectedId));
    OpenNodes(collectedId);
}

// A tray with no slots counts as full, since 0 equals 0, and so refuses every tap.
bool GameController::IsFull() const {
    size_t occupied = 0;
    for (size_t index = 0; index < slots.size(); ++index)
        occupied += Slot(index).Flower ? 1 : 0;
    return occupied == slots.size();
}

// Returns the slot for the flower, or -1 when there is none. Flowers of one colour are kept
// together: with A B C and then two empty slots, a new A finds its colour at 0 and the gap at 3, C
// moves to 3, B moves to 2, and 1 is returned.
int32_t GameController::UpdateSlotsForNewFlower(Flower& newFlower) {
    const size_t count = slots.size();
    size_t sameColour = count;
    // Searched from the right, so the new flower lands after the last of its colour and not
    // between two of them.
    for (size_t index = count; index-- > 0;)
        if (const Flower* flower = Slot(index).Flower.Get(); flower && flower->Color == newFlower.Color) {
            sameColour = index;
            break;
        }
    if (sameColour == count) {
        // A colour not yet in the tray takes the first empty slot.
        for (size_t index = 0; index < count; ++index)
            if (!Slot(index).Flower) {
                Slot(index).Flower = newFlower;
                return static_cast<int32_t>(index);
            }
        return -1;
    }
    // The flowers after the colour move one slot right, up to the first gap; in a tray packed from the
    // left that gap is the first empty slot, and nothing is ever written over.
    size_t gap = sameColour + 1;
    while (gap < count && Slot(gap).Flower)
        ++gap;
    if (gap == count)
        return -1;
    // Goes from right to left, so each slot has been emptied before its left neighbour moves into
    // it. With the gap right beside the colour, nothing moves.
    for (size_t index = gap; index-- > sameColour + 1;)
        MoveSlotContent(Slot(index), Slot(index + 1), false);
    return static_cast<int32_t>(sameColour + 1);
}

void GameController::UpdateBasketForIndex(int32_t index, Flower&) {
    GamePlay::TileSlot& slot = Slot(static_cast<size_t>(index));
    // The basket becomes a child of the controller, placed at the slot with no rotation; the
    // quaternion's first number is its w.
    Engine::GameObject& made = Engine::Instantiate(
        oneBasket, &GetTransform(), slot.GetTransform().GetPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* basket = made.GetComponent<GamePlay::Basket>();
    if (!basket)
        throw std::logic_error("The game controller's oneBasket template carries no Basket");
    // Replaces any reference left by an earlier match, which clears only the slot's flower.
    slot.Basket = basket;
}

// One look at each slot, where finding where a match starts looks at the slots after each one again: most
// frames no colour has three flowers ready.
bool GameController::HasThreeReadyOfAColour() {
    // The list is a member so that its memory is reused from one frame to the next. Ready colours
    // A, B, A, A count 3 for A and give true, wherever in the tray they stand.
    _readyColours.clear();
    for (size_t index = 0; index < slots.size(); ++index)
        if (const Flower* flower = Slot(index).Flower.Get(); flower && flower->IsReadyForMatch)
            _readyColours.push_back(flower->Color);
    return std::any_of(_readyColours.begin(), _readyColours.end(), [this](FlowerColor colour) {
        return std::count(_readyColours.begin(), _readyColours.end(), colour) >= 3;
    });
}

// Several colours can match in one call, as the walk goes on after each match.
void GameController::CheckForMatchUpdate() {
    if (!HasThreeReadyOfAColour())
        return;
    for (size_t position = 0; position < slots.size(); ++position) {
        // This flower only sets the colour to look for. It need not be ready itself: three ready
        // ones further right still match.
        const Flower* first = Slot(position).Flower.Get();
        if (!first)
            continue;
        // The first three of a colour match; gathered in place, as this runs every frame.
        std::array<GamePlay::TileSlot*, 3> gathered{};
        // Looking right from here is enough, because any earlier slot of this colour has already
        // had its own turn.
        size_t count = 0;
        for (size_t index = position; index < slots.size() && count < gathered.size(); ++index)
            if (const Flower* flower = Slot(index).Flower.Get();
                flower && flower->Color == first->Color && flower->IsReadyForMatch)
                gathered[count++] = &Slot(index);
        if (count < gathered.size())
            continue;
        ++_matchCount;
        AnalyticsManager::SendFTUEEventOnce(AnalyticsFTUEType::FirstMatch);
        // The flowers are taken out first, since the slots lose their references in the loop
        // below.
        std::array<Flower*, 3> matched{};
        for (size_t k = 0; k < matched.size(); ++k)
            matched[k] = gathered[k]->Flower.Get();
        // Read once, before any flower starts its match, so all three are given the same point.
        const glm::vec3 meetingPoint = MeetingPoint(*matched[1]);
        for (size_t k = 0; k < matched.size(); ++k) {
            matched[k]->OnMatchStarted(meetingPoint, k == 1);
            if (GamePlay::Basket* basket = gathered[k]->Basket.Get())
                basket->OnMatchStarted();
            // From here the slot counts as empty, for the tray looks at the flower to decide that.
            // The basket's reference stays until other content replaces it.
            gathered[k]->Flower.Reset();
        }
    }
}

// Each empty slot takes the nearest movable content to its right, which keeps the order: three
// empty slots followed by B and C become B, C and three empty slots.
void GameController::SortTiles(bool isMatched) {
    for (size_t position = 0; position < slots.size(); ++position) {
        if (Slot(position).Flower)
            continue;
        // Only a slot holding both a flower and a basket gives up its content; one with a flower
        // alone is passed over.
        for (size_t index = position + 1; index < slots.size(); ++index)
            if (Slot(index).Flower && Slot(index).Basket) {
                MoveSlotContent(Slot(index), Slot(position), isMatched);
                break;
            }
    }
}

// The first slot must hold a flower, as it is dereferenced unchecked, and the second should be
// empty, as its references are overwritten. A missing basket is carried over as null.
void GameController::MoveSlotContent(GamePlay::TileSlot& from, GamePlay::TileSlot& to, bool isAfterMatch) {
    Flower& flower = *from.Flower;
    // Looked up before any reference changes, so if it throws, both slots are still as they were.
    Engine::Transform& target = FlowerTargetOf(to);
    GamePlay::Basket* basket = from.Basket.Get();
    to.Flower = flower;
    to.Basket = basket;
    from.Flower.Reset();
    from.Basket.Reset();
    flower.MoveToNewTile(target, isAfterMatch);
    if (basket)
        basket->MoveToNewTile(to, flower, isAfterMatch);
}

// The stage is won when no node still has a part to play; the tray's content is not consulted.
void GameController::CheckForSuccess() {
    if (!IsStageUndecided())
        return;
    // Flowers a tunnel releases are not nodes: their tunnel stands for them.
    for (const auto& [id, node] : nodes)
        if (const NodeBase* standing = node.Get(); standing && standing->IsStillToPlay())
            return;
    _isStageComplete = true;
    SetInputEnabled(false);
    if (auto* plate = _levelInfoPlate.Get())
        plate->MoveSlider(StageIndex);
    _gameEndType = Framework::GameEndType::Success;
    // Until now the field held the clock's value at the stage's start; this turns it into a
    // duration. A start at 12.0 and an end at 45.5 give 33.5. Doing it twice would spoil the
    // value, so it belongs behind the undecided check.
    _stageTimes = Engine::Time::TimeSinceLevelLoad() - _stageTimes;
    // Sent before ScheduleSuccessEnd, which may raise StageIndex, so the event names the stage
    // just won.
    TriggerLevelEvent(GameEventType::LevelSuccess, GetLevelSuccessParameters(),
                      GetLevelSuccessAnalyticParameters());
    AnalyticsManager::SendFTUEEventOnce(AnalyticsFTUEType::FirstStageWon);
    ScheduleSuccessEnd();
}

void GameController::ScheduleSuccessEnd() {
    if (IsLastStage(-1)) {
        // Done at once and not after the delay, which also puts it ahead of the backup that
        // PlayEndOfLevel makes.
        AdvanceToNextLevel();
        After(SUCCESS_DELAY, [] { PlayEndOfLevel(AudioType::LevelSuccess, ScreenType::SuccessScreen); });
        return;
    }
    // Raised before the reload is scheduled. The reload itself is the end animation's callback,
    // and that animation waits for the delay.
    ++StageIndex;
    After(SUCCESS_DELAY, [this] { StageEndAnimation([this] { ReloadLevelForStage(); }); });
}

// The stage is lost when every slot holds a flower that has finished moving. Colours are not
// looked at, so a waiting three has to be taken by CheckForMatchUpdate before this runs.
void GameController::CheckForFail() {
    if (!IsStageUndecided())
        return;
    for (size_t index = 0; index < slots.size(); ++index)
        if (const Flower* flower = Slot(index).Flower.Get(); !flower || flower->IsMovingToTile)
            return;
    _gameEndType = Framework::GameEndType::Fail;
    _stageTimes = Engine::Time::TimeSinceLevelLoad() - _stageTimes;
    TriggerLevelEvent(GameEventType::LevelFail, GetLevelFailParameters(), GetLevelFailAnalyticParameters());
    _isStageComplete = true;
    SetInputEnabled(false);
    // Back to the first stage, but only after the event has reported the stage that was lost.
    StageIndex = 1;
    ScheduleFailEnd();
}

void GameController::ScheduleFailEnd() {
    After(FAIL_DELAY, [] { PlayEndOfLevel(AudioType::LevelFail, ScreenType::FailScreen); });
}

// An index past the tray throws std::out_of_range from at(), and an unwired slot throws
// std::logic_error, so callers never get a null slot.
GamePlay::TileSlot& GameController::Slot(size_t index) const {
    if (GamePlay::TileSlot* slot = slots.at(index).Get())
        return *slot;
    throw std::logic_error("Tray slot " + std::to_string(index) + " of the game controller is not wired");
}

} // namespace LevelEditor
