#pragma once

#include "Modules/Utility/Parameters/ParameterMap.h"
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"

#include <cstdint>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Modules::UI::LevelInfoPlate {

// The play scene's strip with the level and stage numbers, the progress bar over a level's (at most three)
// stages with a marker per won stage, and the tutorial hints of the first three levels.
class LevelInfoPlate final : public Engine::Component {
public:
    using Parameters = Modules::Utility::Parameters::ParameterMap;

    static constexpr const char* LEVEL_TEXT = "Level {0}";
    static constexpr const char* STAGE_TEXT = "Stage {0}";
    static constexpr int TUTORIAL_COUNT = 3;
    static constexpr float SLIDER_DELAY = 1.5f;
    static constexpr float SLIDER_DURATION = 0.7f;
    // Real time, so the markers appear whatever the time scale.
    static constexpr float MARKER_DELAY = 2.1f;

    // Registers the level-start and move-count distribute handlers with the event hub.
    void Awake() override;
    void OnDestroy() override;

    // Relabels from the game controller's level and stage and hides the move counter; the bar and the hints
    // stay. The parameters are not read.
    void OnLevelStartDistribute(const Parameters& parameters);
    // The move counter is not shown by this game.
    void OnMoveCountUpdateDistribute(const Parameters& parameters);

    // Shows a freshly built stage: labels from the game controller, the bar at stageIndex's position at once,
    // and the controller's level's hints. Throws std::out_of_range, after the bar is set, when fewer than
    // three hint objects are wired.
    void UpdatePlate(int32_t stageIndex);
    // After stage stageIndex is won: eases the bar to the next position and then shows the won markers.
    void MoveSlider(int32_t stageIndex);

    Engine::Ref<Engine::Text> levelNameText;
    Engine::Ref<Engine::GameObject> moveCountObject;
    // No code writes it.
    Engine::Ref<Engine::Text> moveCountText;
    Engine::Ref<Engine::Text> stageText;
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::GameObject> firstStageImage;
    Engine::Ref<Engine::GameObject> secondStageImage;
    Engine::Ref<Engine::GameObject> stageImageParent;
    // By index: 0 for every stage of level 1, 1 for level 2 stage 2, 2 for level 3 stage 1.
    std::vector<Engine::Ref<Engine::GameObject>> tutorialObjects;

private:
    // From the game controller's LevelIndex and StageIndex; throws std::logic_error without a controller.
    void SetLabels();
    void UpdateTutorials(int32_t levelIndex, int32_t stageIndex);
    void ShowStageMarkers(int32_t stageIndex);
};

} // namespace Modules::UI::LevelInfoPlate
