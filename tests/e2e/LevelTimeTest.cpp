#include "e2e/BotGameTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class LevelTimeTest : public BotGameTest {
protected:
    // Frames, each handed to the bot, until `count` stage starts have been sent; how many it took.
    int PlayUntilStarts(App::AutoplayBot& bot, size_t count) {
        int frames = 0;
        while (EventsNamed("level_start").size() < count && frames < MAX_FRAMES && !bot.Failure()) {
            Engine::Step(FRAME_SECONDS);
            bot.AfterFrame();
            ++frames;
        }
        return frames;
    }

    static float Seconds(const Event& event) {
        return std::stof(Value<std::string>(event, "level_time_secs"));
    }
};

// Level 1 is won and its success screen reloads the play scene on level 2: that scene's first stage start
// reports 0, not the seconds the scene before it ran, and its second stage start the seconds since it
// loaded.
TEST_F(LevelTimeTest, EveryStageStartReportsTheTimeSinceItsOwnSceneLoaded) {
    Start(1);
    App::AutoplayBot bot;

    PlayUntilStarts(bot, 2);
    const int framesInSecondScene = PlayUntilStarts(bot, 3);

    ASSERT_FALSE(bot.Failure()) << *bot.Failure();
    const std::vector<Event> starts = EventsNamed("level_start");
    ASSERT_EQ(starts.size(), 3u);
    ASSERT_EQ(Value<int32_t>(starts[1], "level_index"), 2);
    ASSERT_EQ(Value<int32_t>(starts[2], "stage_index"), 2);
    EXPECT_EQ(Value<std::string>(starts[0], "level_time_secs"), "0.0");
    const std::vector<Event> successes = EventsNamed("level_success");
    ASSERT_FALSE(successes.empty());
    EXPECT_GT(Seconds(successes[0]), 1.0f) << "the first scene ran long enough for its time to show";
    EXPECT_EQ(Value<std::string>(starts[1], "level_time_secs"), "0.0");
    EXPECT_NEAR(Seconds(starts[2]), static_cast<float>(framesInSecondScene) * FRAME_SECONDS, 0.051f);
}

} // namespace
