#include "GamePlay/SuccessScreen.h"

#include "EndScreenSceneTest.h"

#include <gtest/gtest.h>

using GamePlay::SuccessScreen;

using SuccessScreenTest = EndScreenSceneTest;

// The tray has stored the next level before it shows the screen.
TEST_F(SuccessScreenTest, ContinueStartsThePlaySceneAgainOnTheStoredLevel) {
    PersistenceManager::Set(STAGED_LEVEL, 2);
    const Engine::Ref<SuccessScreen> screen = &Show<SuccessScreen>(ScreenType::SuccessScreen);
    ASSERT_TRUE(screen->button);
    EXPECT_EQ(screen->button->GetGameObject().GetComponentInChildren<Engine::Text>()->GetText(), "Continue");

    Click(screen->button->GetGameObject());

    EXPECT_FALSE(screen) << "the old scene is still there";
    ASSERT_NE(LevelEditor::GameController::Ins(), nullptr);
    EXPECT_EQ(LevelEditor::GameController::Ins()->LevelIndex, 2);
}
