/*
 * Sends SDL key events through the engine's router into the running play scene and checks what the
 * back keys do. With no pop-up open they open the settings, and otherwise the topmost screen
 * answers. On the end screens they act as the main button, which starts the scene again. Each
 * press also runs frames and any screen transition, so the checks that follow see the settled
 * state.
 */
#include "UI/BackKeyHandler.h"

#include "GamePlay/FailScreen.h"
#include "GamePlay/SuccessScreen.h"
#include "Modules/Utility/InputController/InputControllerBase.h"
#include "Yarv/SettingsScreen.h"
#include "engine/Input/Screen.h"
#include "engine/Platform/SdlEventRouter.h"
#include "game/GamePlay/EndScreenSceneTest.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

using GamePlay::FailScreen;
using GamePlay::SuccessScreen;
using Yarv::SettingsScreen;

// Keys as SDL reports them, through the engine's event router, into the play scene in play.
class BackKeyHandlerTest : public EndScreenSceneTest {
protected:
    void PressKey(SDL_Keycode key) {
        // Zeroed first, so the fields not set below hold no stray values.
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        const glm::ivec2 size(Engine::Screen::Width(), Engine::Screen::Height());
        router.Route(event, size, size);
        // The frames let the game act on the key; the transition is run after them because the key
        // may be what starts it.
        StepFrames(2);
        StepThroughScreenTransition();
    }

    // The open settings screen, or null.
    static SettingsScreen* OpenSettings() { return Engine::FindFirstObjectOfType<SettingsScreen>(); }

    Engine::SdlEventRouter router;
};

TEST_F(BackKeyHandlerTest, WithNothingOpenBackOpensTheSettingsAndBackAgainClosesThem) {
    // The second key starts from the state the first one left, so the settings must really be
    // closed at the end of each round.
    for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        PressKey(key);
        ASSERT_NE(OpenSettings(), nullptr);
        PressKey(key);
        EXPECT_EQ(OpenSettings(), nullptr);
    }
    PressKey(SDLK_SPACE);
    EXPECT_EQ(OpenSettings(), nullptr) << "only the back keys";
}

TEST_F(BackKeyHandlerTest, BackWhileAPopUpLeavesReachesWhatIsBeneath) {
    // A Ref can be asked whether its object still exists, which a plain pointer cannot.
    const Engine::Ref<FailScreen> fail = &Show<FailScreen>(ScreenType::FailScreen);
    SettingsScreen& settings = Show<SettingsScreen>(ScreenType::DefaultSettingsScreen);
    // No frame is run after this, so the settings are leaving but still active when the topmost
    // screen is asked for.
    settings.HideScreen();
    ASSERT_TRUE(settings.GetGameObject().IsActiveSelf()) << "still playing its exit";

    EXPECT_EQ(Modules::UI::ScreenManager::ScreenManager::TopmostScreen(), fail.Get());
}

TEST_F(BackKeyHandlerTest, TheTopmostPopUpAnswersFirst) {
    const Engine::Ref<FailScreen> fail = &Show<FailScreen>(ScreenType::FailScreen);
    Show<SettingsScreen>(ScreenType::DefaultSettingsScreen);

    PressKey(SDLK_ESCAPE);

    EXPECT_EQ(OpenSettings(), nullptr);
    ASSERT_TRUE(fail);
    EXPECT_TRUE(fail->GetGameObject().IsActiveSelf()) << "the fail screen under it stays";
}

// The end screens show while the board takes no input; back goes on as their main button does.
TEST_F(BackKeyHandlerTest, OnTheEndScreensBackGoesOnAsTheMainButtonDoes) {
    // Skip is offered too, and back still retries.
    PersistenceManager::Set(ATTEMPT, FailScreen::SKIP_FROM_ATTEMPT);
    // Reloads after storing the attempt, so that the scene starts with it and the fail screen
    // offers to skip.
    ReloadScene();
    // Read after the reload, so the later check for one more attempt measures the key press alone.
    const int attempt = PersistenceManager::Get(ATTEMPT);
    // Shows that the back key still works while the board's input is off.
    Modules::Utility::InputController::InputControllerBase::Instance()->SetIsInputEnable(false);
    const Engine::Ref<FailScreen> fail = &Show<FailScreen>(ScreenType::FailScreen);
    ASSERT_TRUE(fail->skipButton->GetGameObject().IsActiveSelf());

    PressKey(SDLK_AC_BACK);

    // The reference turns false once the reload has destroyed the screen, which tells a restart
    // from a screen that was only hidden.
    EXPECT_FALSE(fail) << "retried: the scene started again";
    EXPECT_EQ(PersistenceManager::Get(ATTEMPT), attempt + 1);
    EXPECT_EQ(PersistenceManager::Get(STAGED_LEVEL), 1) << "not skipped";
    EXPECT_EQ(OpenSettings(), nullptr);

    // The next level is stored by hand here, so the check of the controller's level below shows
    // that the restarted scene reads the stored value.
    PersistenceManager::Set(STAGED_LEVEL, 2);
    // The retry started the scene again, so the input is switched off once more for the new one.
    Modules::Utility::InputController::InputControllerBase::Instance()->SetIsInputEnable(false);
    const Engine::Ref<SuccessScreen> success = &Show<SuccessScreen>(ScreenType::SuccessScreen);

    PressKey(SDLK_ESCAPE);

    EXPECT_FALSE(success) << "went on: the scene started again";
    ASSERT_NE(LevelEditor::GameController::Ins(), nullptr);
    EXPECT_EQ(LevelEditor::GameController::Ins()->LevelIndex, 2);
    EXPECT_EQ(OpenSettings(), nullptr);
}

} // namespace
