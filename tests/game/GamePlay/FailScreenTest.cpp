/*
 * Plays through both ways out of the fail screen by clicking its buttons, then reads the stored
 * level and attempt number to see what the reloaded scene made of them.
 */
#include "GamePlay/FailScreen.h"

#include "EndScreenSceneTest.h"

#include <gtest/gtest.h>

using GamePlay::FailScreen;

using FailScreenTest = EndScreenSceneTest;

// Every retry starts the scene again, which counts the next attempt.
TEST_F(FailScreenTest, RetryPlaysTheLevelAgainAndSkipIsOfferedFromTheThirdAttempt) {
    // The rounds are attempts 1 to 4, as each retry raises the stored number by one.
    for (const bool skipShown : {false, false, true, true}) {
        const int attempt = PersistenceManager::Get(ATTEMPT);
        // Held as a Ref because the click destroys the screen; it then tests false.
        const Engine::Ref<FailScreen> screen = &Show<FailScreen>(ScreenType::FailScreen);
        EXPECT_TRUE(screen->retryButton->GetGameObject().IsActiveSelf()) << "attempt " << attempt;
        EXPECT_EQ(screen->skipButton->GetGameObject().IsActiveSelf(), skipShown) << "attempt " << attempt;

        Click(screen->retryButton->GetGameObject());

        EXPECT_FALSE(screen) << "attempt " << attempt << ": the old scene is still there";
        EXPECT_EQ(PersistenceManager::Get(ATTEMPT), attempt + 1);
        EXPECT_EQ(PersistenceManager::Get(STAGED_LEVEL), 1);
    }
}

TEST_F(FailScreenTest, SkipPassesTheLevelAndTheNextStartsWithItsFirstAttempt) {
    PersistenceManager::Set(STAGED_LEVEL, 4);
    PersistenceManager::Set(ATTEMPT, 2);
    // The reload counts an attempt itself, so the stored 2 becomes 3 and skip is on offer.
    ReloadScene();
    const FailScreen& screen = Show<FailScreen>(ScreenType::FailScreen);
    ASSERT_TRUE(screen.skipButton->GetGameObject().IsActiveSelf());

    Click(screen.skipButton->GetGameObject());

    EXPECT_EQ(PersistenceManager::Get(STAGED_LEVEL), 5);
    EXPECT_EQ(PersistenceManager::Get(ATTEMPT), 1);
    ASSERT_NE(LevelEditor::GameController::Ins(), nullptr);
    EXPECT_EQ(LevelEditor::GameController::Ins()->LevelIndex, 5);
}

TEST_F(FailScreenTest, SkipWithoutAControllerChangesNothing) {
    FailScreen& screen = Show<FailScreen>(ScreenType::FailScreen);
    Engine::DestroyImmediate(LevelEditor::GameController::Ins()->GetGameObject());
    ASSERT_EQ(LevelEditor::GameController::Ins(), nullptr);

    // Called directly, since the button is hidden on a first attempt and could not be clicked.
    screen.OnSkipClick();
    StepFrames(1);

    EXPECT_TRUE(screen.GetGameObject().IsActiveSelf());
    EXPECT_EQ(PersistenceManager::Get(STAGED_LEVEL), 1);
}
