#include "e2e/BotGameTest.h"

#include "app/EndScreenRun.h"

#include "GamePlay/FailScreen.h"
#include "GamePlay/TrayPressure.h"
#include "LevelEditor/Flower.h"
#include "LevelEditor/GameController.h"
#include "Modules/UI/ScreenManager/ScreenTransition.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "tools/solver/ColourDraw.h"
#include "tools/solver/StageLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Modules::Utility::LevelSystem::LevelHelper;

using App::EndScreenRun;

// Filling taps on this board fill the tray with no match at all.
bool FillsTheTray(Solver::Board board) {
    while (board.GetOutcome() == Solver::Outcome::Playing)
        if (const std::optional<int> tap = EndScreenRun::FillingTap(board))
            board.Tap(*tap);
        else
            return false;
    return board.GetOutcome() == Solver::Outcome::Lost;
}

// The first authored level whose first stage the filling taps lose, whatever its colour draws.
std::optional<int32_t> FirstLevelLostByFillingTheTray() {
    for (const auto& info : LevelHelper::GetLevelsInfo().LevelsInfo) {
        bool everyDrawLoses = true;
        Solver::ColourDraw::ForEach(Solver::StageLoader::FromLevel(info.LevelIndex, 1),
                                    [&](const Solver::Stage& drawn) {
                                        everyDrawLoses = FillsTheTray(Solver::Board(drawn));
                                        return everyDrawLoses;
                                    });
        if (everyDrawLoses)
            return info.LevelIndex;
    }
    return std::nullopt;
}

class LostStageTest : public BotGameTest {};

// Seven flowers of no triple fill the tray: the stage is lost once the last one lands, the fail event goes
// out with its keys, the tray shakes and is still again when the fail screen shows 0.5 s later offering retry
// only, and retry plays the level again.
TEST_F(LostStageTest, FillingTheTrayLosesTheStageAndShowsTheFailScreen) {
    const std::optional<int32_t> level = FirstLevelLostByFillingTheTray();
    ASSERT_TRUE(level) << "no authored first stage can be lost by filling the tray";
    Start(*level);
    App::AutoplayBot bot(&EndScreenRun::FillingTap);

    const std::vector<StageReport> reports = PlayUntil(bot, [](const StageReport&) { return true; });

    ASSERT_FALSE(bot.Failure()) << *bot.Failure();
    ASSERT_EQ(reports.size(), 1u);
    const auto* controller = LevelEditor::GameController::Ins();
    ASSERT_NE(controller, nullptr);
    const auto capacity = static_cast<int32_t>(controller->slots.size());
    EXPECT_FALSE(reports[0].won);
    EXPECT_EQ(reports[0].stage, 1);
    EXPECT_EQ(reports[0].moves, capacity);
    EXPECT_FALSE(reports[0].endsLevel);
    for (const auto& slot : controller->slots)
        EXPECT_TRUE(slot->Flower && slot->Flower->IsReadyForMatch);
    EXPECT_EQ(controller->MatchCount(), 0);

    const std::vector<Event> fails = EventsNamed("level_fail");
    ASSERT_EQ(fails.size(), 1u);
    ExpectKeys(fails[0], SUCCESS_KEYS);
    EXPECT_EQ(Value<std::string>(fails[0], "complete_type"), "fail");
    EXPECT_EQ(Value<int32_t>(fails[0], "num_moves"), capacity);
    EXPECT_TRUE(EventsNamed("level_success").empty());

    const auto* tray = Engine::FindFirstObjectOfType<GamePlay::TrayPressure>();
    ASSERT_NE(tray, nullptr);
    const Engine::Transform& trayTransform = tray->GetTransform();
    float widestShake = 0.0f;
    const int framesToScreen = StepUntilShown<GamePlay::FailScreen>(
        60, [&] { widestShake = std::max(widestShake, std::abs(trayTransform.GetLocalPosition().x)); });
    EXPECT_NEAR(static_cast<float>(framesToScreen) * FRAME_SECONDS, LevelEditor::GameController::FAIL_DELAY,
                2 * FRAME_SECONDS);
    EXPECT_GT(widestShake, 0.1f);
    EXPECT_FALSE(tray->IsShaking());
    EXPECT_EQ(trayTransform.GetLocalPosition(), glm::vec3(0.0f)) << "still once the screen shows";
    const auto* screen = Engine::FindFirstObjectOfType<GamePlay::FailScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->retryButton->GetGameObject().IsActiveInHierarchy());
    EXPECT_FALSE(screen->skipButton->GetGameObject().IsActiveInHierarchy());
    EXPECT_EQ(Modules::Utility::LocalPersistence::PersistenceManager::Get(
                  LevelEditor::PersistedTypes::StagedLevelIndex),
              *level);

    // The bot presses "Retry": the scene starts the same level again, one attempt on.
    const Engine::Ref<LevelEditor::GameController> lost = LevelEditor::GameController::Ins();
    for (int frame = 0; frame < App::AutoplayBot::SCREEN_PRESS_FRAMES && lost; ++frame) {
        Engine::Step(FRAME_SECONDS);
        bot.AfterFrame();
    }
    EXPECT_FALSE(lost);
    const auto* retried = LevelEditor::GameController::Ins();
    ASSERT_NE(retried, nullptr);
    EXPECT_EQ(retried->LevelIndex, *level);
    EXPECT_EQ(retried->AttemptNumber(), 2);
    EXPECT_EQ(EventsNamed("level_start").size(), 2u);
}

// What `--screenshot --end-screen` plays: up to the screen that was asked for, once it has come in and
// before the bot presses it; a level that ends on the other screen is said to.
TEST_F(LostStageTest, AnEndScreenRunStopsOnceTheScreenAskedForHasComeIn) {
    const std::optional<int32_t> level = FirstLevelLostByFillingTheTray();
    ASSERT_TRUE(level);
    Start(*level);
    std::ostringstream out;

    ASSERT_TRUE(EndScreenRun::PlayTo(App::EndScreen::Fail, out)) << out.str();
    const auto* screen = Engine::FindFirstObjectOfType<GamePlay::FailScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(
        screen->GetGameObject().GetComponent<Modules::UI::ScreenManager::ScreenTransition>()->IsSettled());
    EXPECT_EQ(LevelEditor::GameController::Ins()->AttemptNumber(), 1) << "not retried";

    EXPECT_FALSE(EndScreenRun::PlayTo(App::EndScreen::Success, out));
    EXPECT_EQ(out.str(),
              "level " + std::to_string(*level) + " ended on the fail screen, not the success screen\n");
}

} // namespace
