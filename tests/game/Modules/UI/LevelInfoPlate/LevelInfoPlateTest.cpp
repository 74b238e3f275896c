/*
 * Checks the plate that shows level, stage, stage progress and tutorial hints. It is driven in
 * three ways: UpdatePlate sets everything at once, a LevelStart event refreshes the labels, and
 * MoveSlider plays a timed move of the bar and then reveals the stage markers. Labels come from
 * the game controller, while the bar and the hints follow the stage passed in, so the fixture sets
 * up a controller, a canvas and a plate in that order. Timed tests step frames of fixed length and
 * look at chosen moments.
 */
#include "Modules/UI/LevelInfoPlate/LevelInfoPlate.h"

#include "LevelEditor/GameController.h"
#include "Modules/UI/LevelInfoPlate/LevelInfoPlateBuilder.h"
#include "Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Time.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "support/GameTest.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Modules::UI::LevelInfoPlate;
using Modules::Utility::GameEventHub::GameEventHubHelper;
using Modules::Utility::GameEventHub::GameEventType;
using Parameters = LevelInfoPlate::Parameters;

constexpr float FRAME = 1.0f / 60.0f;

// The plate reads no entry of the start map: any map will do.
void TriggerLevelStart() {
    // The map lives only as long as this call. Handlers run inside TriggerEvent, so the tests can
    // read the labels straight afterwards.
    Parameters parameters;
    GameEventHubHelper::TriggerEvent(GameEventType::LevelStart, &parameters);
}

class LevelInfoPlateTest : public GameTest {
protected:
    // The plate reads only the controller's level and stage: an inactive controller, made the single
    // instance by the base's own step, stands in for a running one.
    static LevelEditor::GameController& MakeController() {
        Engine::GameObject& object = Engine::GameObject::Create("GameController");
        // Has to come before AddComponent: on an active object the engine would run the
        // controller's own start-up instead of the base's step alone.
        object.SetActive(false);
        auto& made = object.AddComponent<LevelEditor::GameController>();
        made.GameControllerBase::Awake();
        return made;
    }
    // Gives the controller and the plate the same stage, which is the usual state. The test that
    // lets them differ sets the fields itself.
    void ShowStage(LevelInfoPlate& shown, int32_t level, int32_t stage) {
        controller.LevelIndex = level;
        controller.StageIndex = stage;
        shown.UpdatePlate(stage);
    }

    static Engine::GameObject& MakeCanvas() {
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        return canvas;
    }

    // Reads each hint's own active flag, in list order, whatever the state of its parents.
    static std::vector<bool> HintsShown(const LevelInfoPlate& shownPlate) {
        std::vector<bool> shown;
        for (const auto& hint : shownPlate.tutorialObjects)
            shown.push_back(hint->IsActiveSelf());
        return shown;
    }
    std::string LevelLabel() const { return plate.levelNameText->GetText(); }
    std::string StageLabel() const { return plate.stageText->GetText(); }
    float SliderValue() const { return plate.slider->GetValue(); }
    bool FirstMarker() const { return plate.firstStageImage->IsActiveSelf(); }
    bool SecondMarker() const { return plate.secondStageImage->IsActiveSelf(); }

    // Resets only the count kept here; the engine's clock runs on.
    void RestartClock() { _frames = 0; }
    // Runs real frames until seconds have passed since the test's first step or the last restart.
    void RunUntil(float seconds) {
        // The moment is turned into a frame number and only the difference is stepped: 1.45
        // seconds is frame 87 and 1.85 is frame 111, so going from one to the other steps 24
        // frames. Rounding keeps a product such as 86.9999 from being cut to 86. Moments must not
        // go backwards unless the clock is restarted.
        const int frame = static_cast<int>(std::lround(seconds / FRAME));
        StepFrames(frame - _frames, FRAME);
        _frames = frame;
    }

    LevelEditor::GameController& controller = MakeController();
    // Must stay above plate, whose initialiser uses it as the parent.
    Engine::GameObject& canvas = MakeCanvas();
    LevelInfoPlate& plate = MakeLevelInfoPlate(canvas.GetTransform());

private:
    int _frames = 0;
};

TEST_F(LevelInfoPlateTest, BuildsEveryFieldWithTheHintsAndMarkersHidden) {
    EXPECT_EQ(plate.GetGameObject().GetTransform().GetParent(), &canvas.GetTransform());
    EXPECT_NE(plate.GetGameObject().GetComponent<Engine::RectTransform>(), nullptr);
    ASSERT_TRUE(plate.levelNameText && plate.stageText && plate.moveCountText && plate.slider);
    EXPECT_FALSE(plate.moveCountObject->IsActiveSelf());
    EXPECT_TRUE(plate.stageImageParent->IsActiveSelf());
    EXPECT_FALSE(FirstMarker());
    EXPECT_FALSE(SecondMarker());
    EXPECT_EQ(plate.firstStageImage->GetTransform().GetParent(), &plate.stageImageParent->GetTransform());
    EXPECT_NE(plate.firstStageImage->GetComponent<Engine::Image>(), nullptr);
    EXPECT_EQ(HintsShown(plate), std::vector<bool>(3, false));
    // The hints are inactive at this point, so the lookup of their text has to take in inactive
    // children.
    for (size_t index = 0; index < TUTORIAL_TEXTS.size(); ++index) {
        // Written on a backing of its own, which hides with it.
        const auto* text = plate.tutorialObjects[index]->GetComponentInChildren<Engine::Text>(true);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText(), TUTORIAL_TEXTS[index]);
        EXPECT_NE(plate.tutorialObjects[index]->GetComponent<Engine::Image>(), nullptr);
    }

    // The fill is expected as the first child of the slider.
    Engine::GameObject& fill = plate.slider->GetGameObject().GetTransform().GetChild(0).GetGameObject();
    EXPECT_NE(fill.GetComponent<Engine::Image>(), nullptr);
    plate.slider->SetValue(0.5f);
    // At half value the fill's right edge is anchored at half the width, while the height stays
    // full.
    EXPECT_EQ(fill.GetComponent<Engine::RectTransform>()->GetAnchorMax(), glm::vec2(0.5f, 1.0f))
        << "the fill follows the bar";
}

TEST_F(LevelInfoPlateTest, UpdatePlateShowsTheLevelsHintsLabelsAndBarPosition) {
    struct Case {
        int32_t level;
        int32_t stage;
        std::vector<bool> hints;
        bool markersShown;
        float slider;
    };
    // The bar stands at (stage - 1) / 2, so stages 1, 2 and 3 give 0, 0.5 and 1. The first hint
    // shows on all stages of level 1, the second only on level 2 stage 2, the third only on level
    // 3 stage 1. The marker parent is hidden on level 1 alone.
    const std::vector<Case> cases{
        {1, 1, {true, false, false}, false, 0.0f}, {1, 2, {true, false, false}, false, 0.5f},
        {1, 3, {true, false, false}, false, 1.0f}, {2, 1, {false, false, false}, true, 0.0f},
        {2, 2, {false, true, false}, true, 0.5f},  {2, 3, {false, false, false}, true, 1.0f},
        {3, 1, {false, false, true}, true, 0.0f},  {3, 2, {false, false, false}, true, 0.5f},
        {4, 1, {false, false, false}, true, 0.0f}, {1234, 2, {false, false, false}, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " stage " << c.stage);
        // Each case needs its own plate, because markers hidden by level 1 do not come back on the
        // same plate and the level 2 cases would then fail.
        LevelInfoPlate& fresh = MakeLevelInfoPlate(canvas.GetTransform());
        // Switched on by hand, as it starts out hidden and the check below would otherwise prove
        // nothing about UpdatePlate.
        fresh.moveCountObject->SetActive(true);
        ShowStage(fresh, c.level, c.stage);
        EXPECT_EQ(HintsShown(fresh), c.hints);
        EXPECT_EQ(fresh.stageImageParent->IsActiveSelf(), c.markersShown);
        EXPECT_FLOAT_EQ(fresh.slider->GetValue(), c.slider);
        EXPECT_EQ(fresh.levelNameText->GetText(), "Level " + std::to_string(c.level));
        EXPECT_EQ(fresh.stageText->GetText(), "Stage " + std::to_string(c.stage));
        EXPECT_FALSE(fresh.moveCountObject->IsActiveSelf());
        Engine::DestroyImmediate(fresh.GetGameObject());
    }
}

TEST_F(LevelInfoPlateTest, LabelsComeFromTheControllerWhileTheBarAndHintsFollowTheGivenStage) {
    controller.LevelIndex = 2;
    controller.StageIndex = 3;
    // The argument is 2 while the controller says 3. The bar goes to (2 - 1) / 2 = 0.5 and the
    // hint of stage 2 shows, yet the label reads "Stage 3".
    plate.UpdatePlate(2);
    EXPECT_EQ(LevelLabel(), "Level 2");
    EXPECT_EQ(StageLabel(), "Stage 3");
    EXPECT_FLOAT_EQ(SliderValue(), 0.5f);
    EXPECT_EQ(HintsShown(plate), (std::vector<bool>{false, true, false}));
}

TEST_F(LevelInfoPlateTest, StageMarkersStayHiddenOnceTheFirstLevelHidThem) {
    ShowStage(plate, 1, 3);
    ShowStage(plate, 2, 1);
    // UpdatePlate hides the marker parent on level 1 but does not show it again on level 2. A
    // plate whose first level is 2 still has it visible.
    EXPECT_FALSE(plate.stageImageParent->IsActiveSelf());
}

TEST_F(LevelInfoPlateTest, TooFewHintsFailAfterTheBarIsSet) {
    plate.tutorialObjects.pop_back();
    // Level 2 stage 2 shows the second hint, which is still there. The throw therefore comes from
    // reaching for the removed third one, which is looked up even when it is to be hidden.
    EXPECT_THROW(ShowStage(plate, 2, 2), std::out_of_range);
    EXPECT_FLOAT_EQ(SliderValue(), 0.5f);
}

TEST_F(LevelInfoPlateTest, LevelStartRelabelsWithoutTouchingTheBarOrTheHints) {
    ShowStage(plate, 2, 2);
    plate.moveCountObject->SetActive(true);
    controller.LevelIndex = 7;
    controller.StageIndex = 3;
    TriggerLevelStart();
    EXPECT_EQ(LevelLabel(), "Level 7");
    EXPECT_EQ(StageLabel(), "Stage 3");
    EXPECT_FALSE(plate.moveCountObject->IsActiveSelf());
    // A full update for stage 3 would have moved the bar to 1.0, and level 7 would have no hint.
    // The old values show that the event refreshes only the labels and hides the move count.
    EXPECT_FLOAT_EQ(SliderValue(), 0.5f);
    EXPECT_EQ(HintsShown(plate), (std::vector<bool>{false, true, false}));
}

// The event carries a count of 12, yet the text stays empty and the object stays as visible as it
// was set by hand.
TEST_F(LevelInfoPlateTest, MoveCountUpdateChangesNothing) {
    ShowStage(plate, 3, 1);
    plate.moveCountObject->SetActive(true);
    Parameters parameters{{"move_count", int32_t{12}}};
    GameEventHubHelper::TriggerEvent(GameEventType::MoveCountUpdate, &parameters);
    EXPECT_EQ(LevelLabel(), "Level 3");
    EXPECT_EQ(StageLabel(), "Stage 1");
    EXPECT_TRUE(plate.moveCountObject->IsActiveSelf());
    EXPECT_EQ(plate.moveCountText->GetText(), "");
    EXPECT_FLOAT_EQ(SliderValue(), 0.0f);
    EXPECT_EQ(HintsShown(plate), (std::vector<bool>{false, false, true}));
}

// MoveSlider takes the stage just won and heads for stage / 2, so 1 gives 0.5 and 2 gives 1.0. The
// checks bracket the course of events: the bar rests until after 1.45 seconds, is on its way at
// 1.85 and has arrived by 2.25, while the markers appear between 2.05 and 2.15.
TEST_F(LevelInfoPlateTest, WinningAStageEasesTheBarAfterItsDelayAndShowsTheMarkersAt2_1Seconds) {
    struct Case {
        int32_t stage;
        float target;
        bool secondMarker;
    };
    for (const Case& c : {Case{1, 0.5f, false}, Case{2, 1.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage);
        LevelInfoPlate& fresh = MakeLevelInfoPlate(canvas.GetTransform());
        ShowStage(fresh, 2, c.stage);
        const float start = fresh.slider->GetValue();
        fresh.MoveSlider(c.stage);
        // The first case ends at frame 135. Without the restart, the second would ask for 87 - 135
        // = -48 frames.
        RestartClock();
        RunUntil(1.45f);
        EXPECT_FLOAT_EQ(fresh.slider->GetValue(), start) << "still waiting";
        RunUntil(1.85f);
        EXPECT_GT(fresh.slider->GetValue(), start);
        // Strictly between start and target, so a bar that jumps to its end would fail here.
        EXPECT_LT(fresh.slider->GetValue(), c.target);
        RunUntil(2.05f);
        EXPECT_FALSE(fresh.firstStageImage->IsActiveSelf());
        RunUntil(2.15f);
        EXPECT_TRUE(fresh.firstStageImage->IsActiveSelf());
        EXPECT_EQ(fresh.secondStageImage->IsActiveSelf(), c.secondMarker);
        RunUntil(2.25f);
        EXPECT_FLOAT_EQ(fresh.slider->GetValue(), c.target);
    }
}

TEST_F(LevelInfoPlateTest, MarkersCountRealTimeWhileTheBarWaitsForGameTime) {
    ShowStage(plate, 2, 1);
    // Game time stands still from here on while frames keep passing. The markers still appear on
    // schedule, but the bar does not leave 0, so the two run on different clocks and neither waits
    // for the other.
    Engine::Time::SetTimeScale(0.0f);
    plate.MoveSlider(2);
    RunUntil(2.15f);
    EXPECT_TRUE(FirstMarker());
    EXPECT_TRUE(SecondMarker());
    EXPECT_FLOAT_EQ(SliderValue(), 0.0f);
}

TEST_F(LevelInfoPlateTest, ADestroyedPlateNoLongerHandlesEventsNorPendingMoves) {
    plate.MoveSlider(1);
    // With the controller gone, a plate that still handles LevelStart throws. The next line proves
    // that this works as a detector, so the later absence of a throw means the destroyed plate no
    // longer listens.
    Engine::DestroyImmediate(controller.GetGameObject());
    EXPECT_THROW(TriggerLevelStart(), std::logic_error) << "a live plate reads the controller";
    Engine::DestroyImmediate(plate.GetGameObject());

    EXPECT_NO_THROW(TriggerLevelStart());
    Parameters moves{{"move_count", int32_t{3}}};
    EXPECT_NO_THROW(GameEventHubHelper::TriggerEvent(GameEventType::MoveCountUpdate, &moves));
    // Runs beyond the end of the bar's move and the marker step at 2.1 seconds, both still pending
    // from the MoveSlider call when the plate was destroyed.
    EXPECT_NO_THROW(RunUntil(2.5f));
}

TEST_F(LevelInfoPlateTest, APlateOfAReloadedSceneTakesOverTheEvents) {
    // The old plate goes before the new one is made, as in a scene reload, so the new one has to
    // register for the events by itself.
    Engine::DestroyImmediate(plate.GetGameObject());
    LevelInfoPlate& next = MakeLevelInfoPlate(canvas.GetTransform());
    controller.LevelIndex = 6;
    controller.StageIndex = 2;
    TriggerLevelStart();
    EXPECT_EQ(next.levelNameText->GetText(), "Level 6");
    EXPECT_EQ(next.stageText->GetText(), "Stage 2");
}

} // namespace
