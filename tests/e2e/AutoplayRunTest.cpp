/*
 * Runs the autoplay bot on the booted game in two ways: through AutoplayRun, checking its returned
 * summary against the text it prints, and frame by frame with a bot that never taps, checking when
 * and how it gives up.
 */
#include "e2e/BotGameTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

class AutoplayRunTest : public BotGameTest {};

TEST_F(AutoplayRunTest, PlaysFromTheStoredLevelWithALinePerStageAndASummary) {
    // Level 2 has two stages, so playing one level must print two stage lines before the summary.
    Start(2);
    std::ostringstream out;

    const App::AutoplaySummary summary = App::AutoplayRun::Play(1, out);

    EXPECT_TRUE(summary.WonEverything(1));
    EXPECT_EQ(summary.levelsPlayed, 1);
    EXPECT_EQ(summary.stages, 2);
    EXPECT_EQ(summary.wrongMoves, 0);
    EXPECT_GT(summary.moves, 0);
    EXPECT_GT(summary.simulatedSeconds, 0.0);
    // MatchesRegex must match the whole output, so an extra or missing line fails too; only move
    // counts and times may vary.
    EXPECT_THAT(out.str(), MatchesRegex("level 2 stage 1: won, [0-9]+ moves, 0 wrong moves\n"
                                        "level 2 stage 2: won, [0-9]+ moves, 0 wrong moves\n"
                                        "autoplay: won 1 of 1 levels; 2 stages, [0-9]+ moves, 0 wrong moves; "
                                        "[0-9.]+ s simulated in [0-9.]+ s\n"));
}

// A bot that never finds a tap stops at its frame cap and says what it waited for.
TEST_F(AutoplayRunTest, AStuckStageEndsAtTheFrameCapNamingWhatTheBotWaitedFor) {
    Start(1);
    // An empty optional means no tap, so the stage can be neither won nor lost.
    App::AutoplayBot bot([](const Solver::Board&) { return std::optional<int>(); });
    for (int frame = 0; frame < App::AutoplayBot::MAX_FRAMES_PER_STAGE; ++frame) {
        Engine::Step(FRAME_SECONDS);
        bot.AfterFrame();
    }
    // Using up the cap exactly is still allowed; the failure comes with the next frame.
    EXPECT_FALSE(bot.Failure());

    Engine::Step(FRAME_SECONDS);
    bot.AfterFrame();

    // Must stop the test here, since the next check dereferences the optional.
    ASSERT_TRUE(bot.Failure());
    EXPECT_THAT(*bot.Failure(), HasSubstr("stuck for 10800 frames waiting for the game to decide the stage"));
    EXPECT_EQ(bot.Level(), 1);
    EXPECT_EQ(bot.Stage(), 1);
}

} // namespace
