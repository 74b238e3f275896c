#include "e2e/BotGameTest.h"

#include "tools/fairplay/StagePlay.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using FairPlay::StagePlay;

// The fair bot's taps, and the first board it was shown of each stage.
struct Recording {
    std::vector<Solver::Board> starts;
    std::vector<int> taps;
};

StagePlay::TapChooser Recorded(Recording& recording, uint64_t seed) {
    return [&recording, choose = StagePlay::FairChooser(seed)](const Solver::Board& board) {
        // Every stage's board has a graph of its own.
        if (recording.starts.empty() || &recording.starts.back().Nodes() != &board.Nodes())
            recording.starts.push_back(board);
        const std::optional<int> tap = choose(board);
        recording.taps.push_back(tap.value_or(0));
        return tap;
    };
}

class FairBotRunTest : public BotGameTest, public ::testing::WithParamInterface<int32_t> {};

// Through the real frame loop, the game's water, flights, matches, refusals and retries come to what the
// headless play says of the same boards and seed: the same taps, outcomes and counts, stage by stage.
TEST_P(FairBotRunTest, TheGameLoopPlaysALevelAsTheHeadlessPlayDoes) {
    constexpr uint64_t BOT_SEED = 6;
    Start(GetParam());
    Recording live;
    App::AutoplayBot bot(Recorded(live, BOT_SEED));
    const std::vector<StageReport> reports =
        PlayUntil(bot, [](const StageReport& report) { return report.endsLevel; });
    ASSERT_FALSE(bot.Failure()) << *bot.Failure();
    ASSERT_EQ(live.starts.size(), reports.size());

    Recording headless;
    const StagePlay::TapChooser choose = Recorded(headless, BOT_SEED);
    for (size_t stage = 0; stage < reports.size(); ++stage) {
        const FairPlay::PlayResult played = StagePlay::Play(live.starts[stage], choose);
        EXPECT_EQ(played.won, reports[stage].won) << "stage report " << stage;
        EXPECT_EQ(played.taps, reports[stage].moves) << "stage report " << stage;
        EXPECT_EQ(played.wrongMoves, reports[stage].wrongMoves) << "stage report " << stage;
    }
    EXPECT_EQ(headless.taps, live.taps);
}

// A log; crates, junctions and drawn colours. With this seed the fair bot makes wrong moves in each of the
// three levels and loses stages of levels 15 and 20, which it retries.
INSTANTIATE_TEST_SUITE_P(AuthoredLevels, FairBotRunTest, ::testing::Values(9, 15, 20));

} // namespace
