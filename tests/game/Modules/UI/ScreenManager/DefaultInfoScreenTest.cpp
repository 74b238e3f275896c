/*
 * Shows the registered info screen through ScreenManager in the booted play scene and checks its
 * texts and the ways it can be closed. The scene handler and the manager are initialised before
 * the boot, and taps go in as scripted input at points computed from screen rectangles. The first
 * test depends on the manager reusing one instance, the second on the sorting counter that screens
 * share.
 */
#include "Modules/UI/ScreenManager/DefaultInfoScreen.h"

#include "Modules/UI/ScreenManager/DefaultInfoScreenParameters.h"
#include "Modules/UI/ScreenManager/ScreenManager.h"
#include "Modules/UI/ScreenManager/ScreenSortingHelper.h"
#include "Modules/Utility/SceneHandler/SceneHandler.h"
#include "engine/Core/Boot.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Input/ScriptedInput.h"
#include "engine/Storage/Application.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "support/GameTest.h"

#include <glm/glm.hpp>

using Modules::UI::ScreenManager::DefaultInfoScreen;
using Modules::UI::ScreenManager::DefaultInfoScreenParameters;
using Modules::UI::ScreenManager::ScreenManager;
using Modules::UI::ScreenManager::ScreenSortingHelper;
using Modules::UI::ScreenManager::ScreenType;

// The registered template, shown through the manager in the play scene and clicked through the event system.
class DefaultInfoScreenTest : public GameTest {
protected:
    DefaultInfoScreenTest() {
        Engine::Application::SetIsPlaying(false);
        Modules::Utility::SceneHandler::SceneHandler::Init();
        ScreenManager::Init();
        Engine::Boot({}, Game::PLAY_SCENE);
        Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
    }

    // Finds the component in the scene after showing it, so callers read its widgets directly; a
    // reference from an earlier call stays good because later showings reuse the instance.
    static DefaultInfoScreen& Show(const DefaultInfoScreenParameters* parameters = nullptr) {
        ScreenManager::ShowScreen(ScreenType::DefaultInfoScreen, parameters);
        return *Engine::FindFirstObjectOfType<DefaultInfoScreen>();
    }

    static glm::vec2 CentreOf(const Engine::GameObject& object) {
        const Engine::Rect rect = Engine::RectTransform::ScreenRectOf(object);
        return (rect.min + rect.max) * 0.5f;
    }

    static void TapAt(glm::vec2 point) {
        Engine::ScriptedInput::Tap(point);
        StepFrames(3);
    }
};

TEST_F(DefaultInfoScreenTest, ShowsTheGivenTextsAndKeepsThemWhenShownWithout) {
    DefaultInfoScreen& screen = Show();
    EXPECT_EQ(screen.titleText->GetText(), "Info");

    const DefaultInfoScreenParameters parameters("Rules", "Tap an open flower.");
    Show(&parameters);
    // A null parameter leaves the texts of the reused instance alone, so "Rules" from the previous
    // showing must still stand.
    Show();
    EXPECT_EQ(screen.titleText->GetText(), "Rules");
    EXPECT_EQ(screen.bodyText->GetText(), "Tap an open flower.");
}

TEST_F(DefaultInfoScreenTest, OnlyTheCloseButtonHidesTheScreenAndGivesItsSlotBack) {
    DefaultInfoScreen& screen = Show();
    StepThroughScreenTransition();

    const Engine::GameObject& panel = screen.titleText->GetTransform().GetParent()->GetGameObject();
    // Neither the middle of the panel nor the point (20, 20) may close the screen, since only the
    // button does.
    for (glm::vec2 point : {CentreOf(panel), glm::vec2(20.0f)}) {
        TapAt(point);
        EXPECT_TRUE(screen.GetGameObject().IsActiveSelf());
    }

    TapAt(CentreOf(screen.closeButton->GetGameObject()));
    StepThroughScreenTransition();
    EXPECT_FALSE(screen.GetGameObject().IsActiveSelf());
    // Showing raised the counter from 10 to 20, and the finished exit must bring it back to 10.
    EXPECT_EQ(ScreenSortingHelper::GetCurrentBaseSorting(), 10);
}
