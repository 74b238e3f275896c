#include "e2e/BotGameTest.h"

#include "GamePlay/SuccessScreen.h"
#include "LevelEditor/GameController.h"
#include "Modules/UI/ScreenManager/ScreenTransition.h"
#include "engine/UI/CanvasGroup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using GamePlay::SuccessScreen;
using Modules::UI::ScreenManager::ScreenTransition;

class SuccessEntranceTest : public BotGameTest {};

// The bot wins the last of level 7's three stages. The screen shows when the tray rules say, reported once;
// the last merge still blooms then, so the card waits, dim and all, and comes in within half a second of
// the bloom's end, naming level 7 with its three stages; Continue then starts level 8.
TEST_F(SuccessEntranceTest, TheCardComesInAfterTheLastBloomAtTheMomentTheTrayGives) {
    constexpr int32_t LEVEL = 7;
    Start(LEVEL);
    App::AutoplayBot bot;
    const auto reports = PlayUntil(bot, [](const StageReport& report) { return report.endsLevel; });
    ASSERT_FALSE(reports.empty()) << bot.Failure().value_or("");
    ASSERT_TRUE(reports.back().won);
    ASSERT_EQ(reports.back().stage, 3);

    const int framesToScreen = StepUntilShown<SuccessScreen>(120);
    EXPECT_NEAR(static_cast<float>(framesToScreen) * FRAME_SECONDS,
                LevelEditor::GameController::SUCCESS_DELAY, 2 * FRAME_SECONDS);
    EXPECT_EQ(EventsNamed("popup_open").size(), 1u);
    SuccessScreen& screen = *Engine::FindFirstObjectOfType<SuccessScreen>();
    EXPECT_EQ(screen.levelText->GetText(), "Level 7");
    int markers = 0;
    for (const auto& marker : screen.stageMarkers)
        markers += marker->IsActiveInHierarchy() ? 1 : 0;
    EXPECT_EQ(markers, 3);

    const ScreenTransition& transition = *screen.GetGameObject().GetComponent<ScreenTransition>();
    ASSERT_TRUE(SuccessScreen::IsMergeBlooming()) << "the last merge blooms as the screen shows";
    int bloomFrames = 0;
    for (; SuccessScreen::IsMergeBlooming() && bloomFrames < 180; ++bloomFrames) {
        EXPECT_EQ(transition.group->GetAlpha(), 0.0f) << "frame " << bloomFrames << " of the bloom";
        Engine::Step(FRAME_SECONDS);
    }
    EXPECT_GT(bloomFrames, 0);
    int entranceFrames = 0;
    for (; !transition.IsSettled() && entranceFrames < 60; ++entranceFrames)
        Engine::Step(FRAME_SECONDS);
    EXPECT_LE(static_cast<float>(entranceFrames) * FRAME_SECONDS, 0.5f + FRAME_SECONDS);
    EXPECT_EQ(EventsNamed("popup_open").size(), 1u);

    const auto next = PlayUntil(bot, [](const StageReport&) { return true; });
    ASSERT_FALSE(next.empty()) << bot.Failure().value_or("");
    EXPECT_EQ(next.front().level, LEVEL + 1);
}

} // namespace
