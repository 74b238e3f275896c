/*
 * Builds the card for a completed level and fills it in from the running game. Build lays out the
 * template once and stores references to its parts on the component, which the later steps read.
 * PrepareOnce connects the button, and Prepare writes the level number and hands its stage count
 * to ShowStages. The entrance is held while a merge blooms, and its start event sets off the
 * petals.
 */
#include "GamePlay/SuccessScreen.h"

#include "GamePlay/MatchedFlower.h"
#include "LevelEditor/GameController.h"
#include "Modules/UI/LevelInfoPlate/LevelInfoPlate.h"
#include "Modules/UI/LevelInfoPlate/LevelInfoPlateBuilder.h"
#include "Modules/UI/ScreenManager/ScreenLayout.h"
#include "Modules/UI/ScreenManager/ScreenStyle.h"
#include "Modules/UI/ScreenManager/ScreenTransition.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "Modules/Utility/SceneHandler/SceneHandler.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/UI/RectTransform.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <string>

namespace GamePlay {
namespace {

using Modules::UI::ScreenManager::ScreenLayout;
using Modules::UI::ScreenManager::ScreenStyle;

// Reference units; positions from the panel's centre.
constexpr glm::vec2 SUCCESS_PANEL_SIZE{880.0f, 600.0f};
constexpr ScreenLayout::Box LEVEL_BOX = ScreenLayout::Centred({0.0f, 116.0f}, {784.0f, 64.0f});
constexpr float LEVEL_FONT_SIZE = 48.0f;
constexpr ScreenLayout::Box BAR_BOX = ScreenLayout::Centred({0.0f, 20.0f}, {560.0f, 32.0f});
constexpr glm::vec2 MARKER_SIZE{56.0f};
// The petals burst from behind the title.
constexpr glm::vec2 BURST_POSITION{0.0f, 200.0f};

} // namespace

void SuccessScreen::Build(Engine::GameObject& root) {
    Engine::GameObject& panel = ScreenLayout::BuildFrame(root, SUCCESS_PANEL_SIZE);
    auto& screen = root.AddComponent<SuccessScreen>();
    // First on the card, so the petals fly over it but under its writing and its button.
    screen.petals = &PetalBurst::Make(panel, BURST_POSITION);
    ScreenLayout::AddTitle(panel, TITLE);
    screen.levelText = &ScreenLayout::AddText("LevelText", panel, LEVEL_BOX, LEVEL_FONT_SIZE,
                                              Engine::TextAlignment::MiddleCenter, ScreenStyle::BODY_COLOR);
    auto& bar = ScreenLayout::AddImage(
        "StageBar", panel, BAR_BOX, Modules::UI::LevelInfoPlate::STAGE_FILL_COLOR, BAR_BOX.sizeDelta.y / 2);
    bar.SetRaycastTarget(false);
    screen.stageBar = &bar.GetGameObject();
    screen.button = &ScreenLayout::AddButton(panel, "ContinueButton", CONTINUE_LABEL, ScreenLayout::MARGIN);

    // The transition is dereferenced unchecked, so root must carry a ScreenTransition by this
    // point.
    auto& transition = *root.GetComponent<Modules::UI::ScreenManager::ScreenTransition>();
    transition.SetEntranceHold(&IsMergeBlooming);
    // The lambda holds its own reference to the burst instead of the screen, and the test skips
    // the burst if that reference is empty when the entrance starts.
    transition.OnEntranceStarted().Subscribe([burst = screen.petals] {
        if (burst)
            burst->Play();
    });
}

// One MatchedFlower found is enough, so with several merges under way this turns false only when
// the last of them is gone.
bool SuccessScreen::IsMergeBlooming() {
    return Engine::FindFirstObjectOfType<MatchedFlower>() != nullptr;
}

void SuccessScreen::PrepareOnce() {
    BaseScreen::PrepareOnce();
    if (button)
        button->AddListener(this, &SuccessScreen::OnClick);
}

void SuccessScreen::Prepare(const Modules::UI::ScreenManager::BaseScreenParameters* parameters) {
    BaseScreen::Prepare(parameters);
    const LevelEditor::GameController* controller = LevelEditor::GameController::Ins();
    if (!controller)
        return;
    // The tray has stored the next level already; the controller's own number is the one just completed.
    const int32_t level = controller->LevelIndex;
    if (levelText)
        levelText->SetText(fmt::format(Modules::UI::LevelInfoPlate::LevelInfoPlate::LEVEL_TEXT, level));
    ShowStages(Modules::Utility::LevelSystem::LevelHelper::GetLevelInfo(level).StageCount);
}

void SuccessScreen::OnClick() {
    Modules::Utility::SceneHandler::SceneHandler::LoadScene(
        Modules::Utility::SceneHandler::SceneType::LevelEditor);
}

// Markers are kept and reused: the list grows to the largest count asked for and never shrinks.
// After 5 stages, a call with 3 creates nothing, shows markers 0 to 2 and hides 3 and 4.
void SuccessScreen::ShowStages(int32_t stageCount) {
    if (!stageBar)
        return;
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size
    // and keep the loop below creating markers. With 0 every marker is hidden and the division by
    // count is never reached.
    const auto count = static_cast<size_t>(std::max(stageCount, 0));
    while (stageMarkers.size() < count) {
        auto& marker =
            ScreenLayout::AddImage("StageMarker" + std::to_string(stageMarkers.size()), *stageBar,
                                   ScreenLayout::Centred(glm::vec2(0.0f), MARKER_SIZE),
                                   Modules::UI::LevelInfoPlate::STAGE_MARKER_COLOR, MARKER_SIZE.x / 2.0f);
        marker.SetRaycastTarget(false);
        stageMarkers.emplace_back(&marker.GetGameObject());
    }
    for (size_t index = 0; index < stageMarkers.size(); ++index) {
        Engine::GameObject* marker = stageMarkers[index].Get();
        if (!marker)
            continue;
        marker->SetActive(index < count);
        if (index >= count)
            continue;
        // The middle of the marker's equal share of the bar. With 3 stages the anchors are 1/6,
        // 1/2 and 5/6, so no marker sits on an end; a single stage gets 1/2.
        const glm::vec2 anchor{(static_cast<float>(index) + 0.5f) / static_cast<float>(count), 0.5f};
        auto* rect = marker->GetComponent<Engine::RectTransform>();
        // Both anchors take the same point, so the marker keeps its own size and only its place
        // depends on the count.
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
    }
}

} // namespace GamePlay
