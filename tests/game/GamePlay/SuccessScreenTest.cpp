#include "GamePlay/SuccessScreen.h"

#include "EndScreenSceneTest.h"
#include "GamePlay/MatchedFlower.h"
#include "Modules/UI/LevelInfoPlate/LevelInfoPlateBuilder.h"
#include "Modules/UI/ScreenManager/ScreenTransition.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"

#include <gtest/gtest.h>

#include <string>

using GamePlay::SuccessScreen;
using Modules::UI::ScreenManager::ScreenTransition;

using SuccessScreenTest = EndScreenSceneTest;

namespace {

ScreenTransition& TransitionOf(const SuccessScreen& screen) {
    return *screen.GetGameObject().GetComponent<ScreenTransition>();
}

} // namespace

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

// The tray has stored level + 1 already; the card names the level the controller still plays, and lights a
// marker for each of its stages along a bar filled from end to end.
TEST_F(SuccessScreenTest, TheCardNamesTheCompletedLevelAndShowsItsBarWithEveryStageFilled) {
    const struct {
        int32_t level;
        size_t stages;
    } cases[] = {{7, 3}, {2, 2}, {1, 1}, {12, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelEditor::GameController::Ins()->LevelIndex = c.level;
        PersistenceManager::Set(STAGED_LEVEL, c.level + 1);
        SuccessScreen& screen = Show<SuccessScreen>(ScreenType::SuccessScreen);

        EXPECT_EQ(screen.levelText->GetText(), "Level " + std::to_string(c.level));
        const auto& bar = *screen.stageBar->GetComponent<Engine::Image>();
        EXPECT_EQ(bar.GetColor(), Modules::UI::LevelInfoPlate::STAGE_FILL_COLOR) << "filled end to end";
        const Engine::Rect barRect = bar.GetScreenRect();
        float lastX = barRect.min.x;
        size_t shown = 0;
        for (const auto& marker : screen.stageMarkers) {
            if (!marker->IsActiveInHierarchy())
                continue;
            ++shown;
            const Engine::Rect rect = Engine::RectTransform::ScreenRectOf(*marker);
            const glm::vec2 centre = (rect.min + rect.max) * 0.5f;
            EXPECT_GT(centre.x, lastX) << "left to right along the bar";
            EXPECT_LT(centre.x, barRect.max.x);
            EXPECT_NEAR(centre.y, (barRect.min.y + barRect.max.y) * 0.5f, 1.0f);
            EXPECT_EQ(marker->GetComponent<Engine::Image>()->GetColor(),
                      Modules::UI::LevelInfoPlate::STAGE_MARKER_COLOR);
            lastX = centre.x;
        }
        EXPECT_EQ(shown, c.stages);
        screen.HideScreen();
        StepThroughScreenTransition();
    }
}

// While a merged flower blooms the screen is shown but clear, dim and all; once the bloom is gone the card
// comes in within half a second and the petals burst.
TEST_F(SuccessScreenTest, TheCardWaitsForTheLastBloomThenComesInWithABurstOfPetals) {
    Engine::GameObject& bloom = Engine::GameObject::Create("MatchedFlower");
    bloom.AddComponent<GamePlay::MatchedFlower>();
    Modules::UI::ScreenManager::ScreenManager::ShowScreen(ScreenType::SuccessScreen);
    SuccessScreen& screen = *Engine::FindFirstObjectOfType<SuccessScreen>();
    const ScreenTransition& transition = TransitionOf(screen);
    StepFrames(40);
    EXPECT_EQ(transition.group->GetAlpha(), 0.0f) << "the merge stays in view";
    EXPECT_FALSE(screen.petals->IsPlaying());

    Engine::Destroy(bloom); // at the end of the next frame
    StepFrames(2);
    EXPECT_TRUE(screen.petals->IsPlaying());
    int frames = 1;
    for (; frames <= 30 && !transition.IsSettled(); ++frames)
        StepFrames(1);
    EXPECT_LE(frames, 30) << "in within half a second";
    EXPECT_EQ(transition.group->GetAlpha(), 1.0f);
    EXPECT_EQ(transition.card->GetLocalScale().x, 1.0f);
    for (const auto& petal : screen.petals->petals)
        EXPECT_TRUE(petal->GetGameObject().IsActiveInHierarchy());

    StepFrames(static_cast<int>(GamePlay::PetalBurst::LIFETIME * 60.0f));
    EXPECT_FALSE(screen.petals->IsPlaying());
    for (const auto& petal : screen.petals->petals)
        EXPECT_FALSE(petal->GetGameObject().IsActiveInHierarchy()) << "the petals are gone";
}
