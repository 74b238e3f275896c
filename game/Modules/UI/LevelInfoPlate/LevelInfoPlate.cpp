#include "Modules/UI/LevelInfoPlate/LevelInfoPlate.h"

#include "LevelEditor/GameParameters.h"
#include "Modules/Utility/GameEventHub/GameEventHandler.h"
#include "Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <variant>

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

float SliderPosition(int32_t stageIndex) {
    return static_cast<float>(stageIndex - 1) * 0.5f;
}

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

void LevelInfoPlate::OnDestroy() {
    GameEventHubHelper::Unregister(GameEventType::LevelStart, std::nullopt, LevelStartHandler(*this));
    GameEventHubHelper::Unregister(GameEventType::MoveCountUpdate, std::nullopt, MoveCountHandler(*this));
}

void LevelInfoPlate::OnLevelStartDistribute(const Parameters& parameters) {
    SetLabels(std::get<int32_t>(parameters.At(LevelEditor::GameParameters::LevelIndex)),
              std::get<int32_t>(parameters.At(LevelEditor::GameParameters::StageIndex)));
}

void LevelInfoPlate::OnMoveCountUpdateDistribute(const Parameters&) {}

void LevelInfoPlate::UpdatePlate(int32_t levelIndex, int32_t stageIndex) {
    // The first level shows no stage markers, for the rest of the scene.
    if (levelIndex == 1)
        Wired(stageImageParent, "stageImageParent").SetActive(false);
    SetLabels(levelIndex, stageIndex);
    Wired(slider, "slider").SetValue(SliderPosition(stageIndex));
    UpdateTutorials(levelIndex, stageIndex);
}

void LevelInfoPlate::MoveSlider(int32_t stageIndex) {
    Engine::Slider& bar = Wired(slider, "slider");
    const float target = stageIndex == 1 ? 0.5f : 1.0f;
    // The start value is the bar's when the tween starts, after its delay; the target ties the tween
    // to the bar, so it never outlives it.
    Engine::Tweens::Value(
        0.0f, 1.0f, SLIDER_DURATION,
        [&bar, target, start = std::optional<float>()](float progress) mutable {
            if (!start)
                start = bar.GetValue();
            bar.SetValue(std::lerp(*start, target, progress));
        },
        bar.GetId())
        .SetDelay(SLIDER_DELAY);
    // Tied to the plate, so a plate destroyed first cancels the call.
    Engine::Tweens::DelayedCall(
        MARKER_DELAY, [this, stageIndex] { ShowStageMarkers(stageIndex); }, true)
        .SetTarget(GetId());
}

void LevelInfoPlate::SetLabels(int32_t levelIndex, int32_t stageIndex) {
    Wired(levelNameText, "levelNameText").SetText(fmt::format(LEVEL_TEXT, levelIndex));
    Wired(stageText, "stageText").SetText(fmt::format(STAGE_TEXT, stageIndex));
    Wired(moveCountObject, "moveCountObject").SetActive(false);
}

void LevelInfoPlate::UpdateTutorials(int32_t levelIndex, int32_t stageIndex) {
    const bool shown[TUTORIAL_COUNT] = {
        levelIndex == 1,
        levelIndex == 2 && stageIndex == 2,
        levelIndex == 3 && stageIndex == 1,
    };
    for (int index = 0; index < TUTORIAL_COUNT; ++index)
        Wired(tutorialObjects.at(static_cast<size_t>(index)), "tutorial hint").SetActive(shown[index]);
}

void LevelInfoPlate::ShowStageMarkers(int32_t stageIndex) {
    Wired(firstStageImage, "firstStageImage").SetActive(stageIndex > 0);
    Wired(secondStageImage, "secondStageImage").SetActive(stageIndex > 1);
}

} // namespace Modules::UI::LevelInfoPlate
