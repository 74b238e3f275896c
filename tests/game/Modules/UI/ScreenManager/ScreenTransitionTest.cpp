/*
 * Runs the same entrance and exit checks on each listed pop-up, stepping frames of fixed length.
 * Show opens the screen through the manager and finds its transition, FramesUntil watches alpha
 * and scale while the motion plays, and PressEveryButton tries to click during it. The sorting
 * counter serves as evidence throughout: a slot is taken when the entrance starts and given back
 * only when the exit has ended, so a value of 20 means exactly one screen holds one.
 */
#include "Modules/UI/ScreenManager/ScreenTransition.h"

#include "Modules/UI/ScreenManager/BaseScreen.h"
#include "Modules/UI/ScreenManager/ScreenManager.h"
#include "Modules/UI/ScreenManager/ScreenSortingHelper.h"
#include "Modules/UI/ScreenManager/ScreenTypeNames.h"
#include "Modules/Utility/SceneHandler/SceneHandler.h"
#include "engine/Core/Boot.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Time.h"
#include "engine/Input/ScriptedInput.h"
#include "engine/Storage/Application.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Modules::UI::ScreenManager::BaseScreen;
using Modules::UI::ScreenManager::ScreenManager;
using Modules::UI::ScreenManager::ScreenSortingHelper;
using Modules::UI::ScreenManager::ScreenTransition;
using Modules::UI::ScreenManager::ScreenType;

// At this step the limit of 30 frames below comes to half a second.
constexpr float FRAME = 1.0f / 60.0f;
// The longest an entrance or an exit may take.
constexpr int MOTION_FRAMES = 30;

// Every pop-up the game has, shown through the manager in the play scene in play.
class ScreenTransitionTest : public GameTest, public ::testing::WithParamInterface<ScreenType> {
protected:
    ScreenTransitionTest() {
        // Set before the boot, so the play scene starts as it does in play.
        Engine::Application::SetIsPlaying(true);
        Modules::Utility::SceneHandler::SceneHandler::Init();
        ScreenManager::Init();
        Engine::Boot({}, Game::PLAY_SCENE);
        StepFrames(1);
    }

    // The screen just shown, found by its root's transition.
    static ScreenTransition& Show() {
        ScreenManager::ShowScreen(GetParam());
        ScreenTransition* found = nullptr;
        // A pop-up's root carries the name of its enum member, which tells its transition from
        // others. The active check leaves out pooled screens that are hidden.
        for (const auto& ref : Engine::Lifecycle::AllComponents())
            if (auto* transition = dynamic_cast<ScreenTransition*>(ref.Get());
                transition && transition->GetGameObject().IsActiveSelf() &&
                transition->GetGameObject().GetName() == Engine::EnumToString(GetParam()))
                found = transition;
        EXPECT_NE(found, nullptr);
        return *found;
    }

    static float Alpha(const ScreenTransition& transition) { return transition.group->GetAlpha(); }
    static float Scale(const ScreenTransition& transition) { return transition.card->GetLocalScale().x; }

    // Frames until `done`, checking that alpha and scale move one way only (up when `in`); -1 past the limit.
    static int FramesUntil(const ScreenTransition& transition, bool in, const std::function<bool()>& done) {
        float alpha = Alpha(transition), scale = Scale(transition);
        for (int frame = 1; frame <= MOTION_FRAMES; ++frame) {
            StepFrames(1, FRAME);
            // Tested before the comparisons, so the frame that finishes the motion is not compared
            // with the one before.
            if (done())
                return frame;
            // The comparison is not symmetric. On the way in an unchanged value passes, but on the
            // way out it fails, because >= is then true while in is false; an exit must shrink and
            // fade in every frame.
            EXPECT_EQ(Alpha(transition) >= alpha, in) << "frame " << frame;
            EXPECT_EQ(Scale(transition) >= scale, in) << "frame " << frame;
            alpha = Alpha(transition);
            scale = Scale(transition);
        }
        return -1;
    }

    // A press at the centre of every button of the screen, and whether any click got through.
    static bool PressEveryButton(const ScreenTransition& transition) {
        int clicks = 0;
        std::vector<Engine::Button*> buttons;
        for (const auto& ref : Engine::Lifecycle::AllComponents())
            if (auto* button = dynamic_cast<Engine::Button*>(ref.Get());
                button && button->GetGameObject().IsActiveInHierarchy() &&
                button->GetTransform().IsChildOf(transition.GetTransform()))
                buttons.push_back(button);
        // Without a button the result would be false for want of anything to press, and the
        // callers' checks would prove nothing.
        EXPECT_FALSE(buttons.empty());
        for (Engine::Button* button : buttons) {
            button->OnClick().Subscribe([&clicks] { ++clicks; });
            const Engine::Rect rect = Engine::RectTransform::ScreenRectOf(button->GetGameObject());
            Engine::ScriptedInput::Tap((rect.min + rect.max) * 0.5f);
            // These frames advance the motion as well, by three for each button, so the presses
            // have to fit within the entrance or exit being tested.
            StepFrames(3, FRAME);
        }
        return clicks > 0;
    }
};

TEST_P(ScreenTransitionTest, ComesInFromSmallAndClearWithinHalfASecondAndTakesPressesOnlyOnceIn) {
    // Read before showing, so the measured time includes the frames spent on pressing buttons.
    const double shownAt = Engine::Time::UnscaledTimeExact();
    ScreenTransition& transition = Show();
    EXPECT_FLOAT_EQ(Alpha(transition), 0.0f);
    EXPECT_FLOAT_EQ(Scale(transition), ScreenTransition::ENTRANCE_SCALE);
    EXPECT_FALSE(transition.IsSettled());
    EXPECT_EQ(ScreenSortingHelper::GetCurrentBaseSorting(), 20) << "the slot is taken at once";

    EXPECT_FALSE(PressEveryButton(transition)) << "no press reaches a screen on its way in";
    ASSERT_NE(FramesUntil(transition, true, [&] { return transition.IsSettled(); }), -1);
    EXPECT_FLOAT_EQ(Alpha(transition), 1.0f);
    EXPECT_FLOAT_EQ(Scale(transition), 1.0f);
    const double took = Engine::Time::UnscaledTimeExact() - shownAt;
    // One frame of tolerance, since the end can only be noticed on a frame boundary.
    EXPECT_GE(took, 0.25 - FRAME) << "a movement one can see";
    EXPECT_LE(took, 0.5);
}

// The spec'd order, deactivation and then the slot back, holds; both wait for the exit to play.
TEST_P(ScreenTransitionTest, LeavesTheReverseWayThenDeactivatesAndGivesItsSlotBackOnce) {
    ScreenTransition& transition = Show();
    StepThroughScreenTransition();
    BaseScreen& screen = *transition.GetGameObject().GetComponent<BaseScreen>();

    screen.HideScreen();
    EXPECT_TRUE(transition.IsLeaving());
    EXPECT_TRUE(transition.GetGameObject().IsActiveSelf());
    // The leaving screen is still drawn, so it must keep its slot until it is gone.
    EXPECT_EQ(ScreenSortingHelper::GetCurrentBaseSorting(), 20);
    // A second hide during the exit must change nothing. If it counted, the counter would fall
    // from 20 to 0 instead of 10.
    screen.HideScreen();
    EXPECT_FALSE(PressEveryButton(transition)) << "no press reaches a screen on its way out";

    const int frames =
        FramesUntil(transition, false, [&] { return !transition.GetGameObject().IsActiveSelf(); });
    ASSERT_NE(frames, -1);
    EXPECT_FLOAT_EQ(Alpha(transition), 0.0f);
    EXPECT_FLOAT_EQ(Scale(transition), ScreenTransition::ENTRANCE_SCALE);
    EXPECT_EQ(ScreenSortingHelper::GetCurrentBaseSorting(), 10) << "one slot back for both hides";
}

TEST_P(ScreenTransitionTest, ShownAgainWhileLeavingItHidesFirstAndComesInAnew) {
    ScreenTransition& transition = Show();
    StepThroughScreenTransition();
    transition.GetGameObject().GetComponent<BaseScreen>()->HideScreen();
    // Three frames leave the exit unfinished, so the next showing meets a screen that is still
    // active.
    StepFrames(3, FRAME);

    EXPECT_EQ(&Show(), &transition);
    // The pending hide is completed first, taking the counter from 20 to 10, and the new showing
    // raises it to 20 again. Without that first step it would read 30.
    EXPECT_EQ(ScreenSortingHelper::GetCurrentBaseSorting(), 20);
    EXPECT_FLOAT_EQ(Alpha(transition), 0.0f);
    StepThroughScreenTransition();
    EXPECT_TRUE(transition.IsSettled());
    // The interrupted exit must not finish later: that would deactivate the screen just shown and
    // give back its slot.
    EXPECT_TRUE(transition.GetGameObject().IsActiveSelf());
    EXPECT_EQ(ScreenSortingHelper::GetCurrentBaseSorting(), 20);
}

// Each pop-up becomes its own set of tests named after its enum member. A new screen type is
// covered only once it is added to this list.
INSTANTIATE_TEST_SUITE_P(EveryPopUp, ScreenTransitionTest,
                         ::testing::Values(ScreenType::SuccessScreen, ScreenType::FailScreen,
                                           ScreenType::DefaultInfoScreen, ScreenType::DefaultSettingsScreen,
                                           ScreenType::LevelLoadErrorScreen),
                         [](const auto& info) { return Engine::EnumToString(info.param); });

} // namespace
