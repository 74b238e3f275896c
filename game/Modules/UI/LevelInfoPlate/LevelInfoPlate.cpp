/*
 * Shows the level and stage on the plate: labels, stage slider, stage markers and tutorial hints.
 * Awake registers the event handlers and OnDestroy takes them off again; a level start event
 * refreshes the labels alone. UpdatePlate sets labels, slider and hints at once, while MoveSlider
 * animates the bar and brings in the stage markers after a delay. Label numbers are read from the
 * live game controller, and a missing controller or scene field throws std::logic_error.
 */
#include "Modules/UI/LevelInfoPlate/LevelInfoPlate.h"

#include "LevelEditor/GameController.h"
#include "Modules/Utility/GameEventHub/GameEventHandler.h"
#include "Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace Modules::UI::LevelInfoPlate {
namespace {

using Utility::GameEventHub::GameEventHandler;
using Utility::GameEventHub::GameEventHubHelper;
using Utility::GameEventHub::GameEventType;

// An unwired or destroyed field is a scene fault, reported instead of dereferenced.
template <typename T>
T& Wired(const Engine::Ref<T>& field, const char* name) {
    if (T* object = field.Get())
        return *object;
    throw std::logic_error(fmt::format("The level info plate has no {}", name));
}

const LevelEditor::GameController& Controller() {
    if (const LevelEditor::GameController* controller = LevelEditor::GameController::Ins())
        return *controller;
    throw std::logic_error("The level info plate needs a live game controller");
}

// Stages 1, 2 and 3 sit at 0, 0.5 and 1.
float SliderPosition(int32_t stageIndex) {
    return static_cast<float>(stageIndex - 1) * 0.5f;
}

// Awake and OnDestroy both build their handler here, so that both name the same method on the same
// plate.
GameEventHandler LevelStartHandler(LevelInfoPlate& plate) {
    return GameEventHandler::Member<&LevelInfoPlate::OnLevelStartDistribute>(plate);
}

GameEventHandler MoveCountHandler(LevelInfoPlate& plate) {
    return GameEventHandler::Member<&LevelInfoPlate::OnMoveCountUpdateDistribute>(plate);
}

} // namespace

void LevelInfoPlate::Awake() {
    GameEventHubHelper::Register(GameEventType::LevelStart, std::nullopt, LevelStartHandler(*this));
    GameEventHubHelper::Register(GameEventType::MoveCountUpdate, std::nullopt, MoveCountHandler(*this));
}

// The handlers are bound to this plate, so they have to leave the hub before it is gone.
void LevelInfoPlate::OnDestroy() {
    GameEventHubHelper::Unregister(GameEventType::LevelStart, std::nullopt, LevelStartHandler(*this));
    GameEventHubHelper::Unregister(GameEventType::MoveCountUpdate, std::nullopt, MoveCountHandler(*this));
}

void LevelInfoPlate::OnLevelStartDistribute(const Parameters&) {
    SetLabels();
}

void LevelInfoPlate::OnMoveCountUpdateDistribute(const Parameters&) {}

void LevelInfoPlate::UpdatePlate(int32_t stageIndex) {
    const int32_t levelIndex = Controller().LevelIndex;
    // The first level shows no stage markers, for the rest of the scene.
    if (levelIndex == 1)
        Wired(stageImageParent, "stageImageParent").SetActive(false);
    // The stage label shows the controller's StageIndex, while the slider and hints below follow
    // the argument.
    SetLabels();
    Wired(slider, "slider").SetValue(SliderPosition(stageIndex));
    UpdateTutorials(levelIndex, stageIndex);
}

void LevelInfoPlate::MoveSlider(int32_t stageIndex) {
    Engine::Slider& bar = Wired(slider, "slider");
    // Stage 1 moves the bar to 0.5, where SliderPosition puts stage 2; any other stage moves it to
    // 1, the place of stage 3.
    const float target = stageIndex == 1 ? 0.5f : 1.0f;
    // The start value is the bar's when the tween starts, after its delay; the target ties the tween
    // to the bar, so it never outlives it.
    Engine::Tweens::Value(
        0.0f, 1.0f, SLIDER_DURATION,
        [&bar, target, start = std::optional<float>()](float progress) mutable {
            if (!start)
                start = bar.GetValue();
            // Progress runs from 0 to 1, so a bar that starts at 0.5 with target 1 stands at 0.75
            // halfway.
            bar.SetValue(std::lerp(*start, target, progress));
        },
        bar.GetId())
        .SetDelay(SLIDER_DELAY);
    // Tied to the plate, so a plate destroyed first cancels the call.
    Engine::Tweens::DelayedCall(
        MARKER_DELAY, [this, stageIndex] { ShowStageMarkers(stageIndex); }, true)
        .SetTarget(GetId());
}

void LevelInfoPlate::SetLabels() {
    const LevelEditor::GameController& controller = Controller();
    Wired(levelNameText, "levelNameText").SetText(fmt::format(LEVEL_TEXT, controller.LevelIndex));
    Wired(stageText, "stageText").SetText(fmt::format(STAGE_TEXT, controller.StageIndex));
    // Every label refresh hides the move counter as well, both on level start and in UpdatePlate.
    Wired(moveCountObject, "moveCountObject").SetActive(false);
}

void LevelInfoPlate::UpdateTutorials(int32_t levelIndex, int32_t stageIndex) {
    // Rows follow the order of tutorialObjects. The levels differ, so at most one hint shows, and
    // from level 4 on there is none.
    const bool shown[TUTORIAL_COUNT] = {
        levelIndex == 1,
        levelIndex == 2 && stageIndex == 2,
        levelIndex == 3 && stageIndex == 1,
    };
    // Hidden hints are set too, which turns off the one left from an earlier stage.
    for (int index = 0; index < TUTORIAL_COUNT; ++index)
        Wired(tutorialObjects.at(static_cast<size_t>(index)), "tutorial hint").SetActive(shown[index]);
}

// Markers add up: stage 0 shows none, stage 1 the first, stage 2 and later both.
void LevelInfoPlate::ShowStageMarkers(int32_t stageIndex) {
    Wired(firstStageImage, "firstStageImage").SetActive(stageIndex > 0);
    Wired(secondStageImage, "secondStageImage").SetActive(stageIndex > 1);
}

} // namespace Modules::UI::LevelInfoPlate
