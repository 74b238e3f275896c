/*
 * Plays small hand-built stages and the first authored level through StagePlay, and checks the win
 * flag, tap counts, refused taps and highest tray fill that come back. The stages are played
 * either by the seeded chooser or by lambdas that answer with scripted taps. Every seed is a fixed
 * number, so a failing game can be played again from the seed in its message or loop.
 */
#include "tools/fairplay/StagePlay.h"

#include "tools/solver/PuzzleSolver.h"

#include "support/GameTest.h"
#include "tests/tools/solver/TestStages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace {

using FairPlay::PlayResult;
using FairPlay::StagePlay;
using namespace TestStages;

// Two of each of three colours and a third of each behind them: whatever the order, the tray never fills.
Stage Trivial() {
    // Flowers 1, 3 and 5 share one colour and 2, 4 and 6 the other; 5 waits behind 1 and 6 behind
    // 2.
    return Make(
        {Start(301), Flower(1, 1), Flower(2, 2), Flower(3, 1), Flower(4, 2), Flower(5, 1), Flower(6, 2)},
        {{301, 1}, {301, 2}, {301, 3}, {301, 4}, {1, 5}, {2, 6}});
}

// Four colours once each and a tray of three: every order loses on the third tap.
Stage Impossible() {
    return AllOpen({Flower(1, 1), Flower(2, 2), Flower(3, 3), Flower(4, 4)}, 3);
}

// Every colour of the stage open for the draw, from counts that give two colours three times each.
Stage Drawn(Stage stage) {
    for (StageNode& node : stage.nodes)
        if (node.kind == NodeKind::Flower)
            node.colour = Stage::OPEN_COLOUR;
    // The counts add up to six, one for each flower of Trivial; a stage with another number of
    // flowers would need other counts.
    stage.drawCounts = {0, 3, 3};
    return stage;
}

TEST(StagePlayTest, WinsATrivialStageEveryTimeAndAnImpossibleOneNever) {
    // The solver finds no winning order either, so the losses below come from the stage and not
    // from the chooser's picks.
    ASSERT_EQ(Solver::PuzzleSolver::Solve(Impossible()).verdict, Solver::Verdict::Unsolvable);
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        const PlayResult trivial = StagePlay::PlayStage(Trivial(), seed);
        EXPECT_TRUE(trivial.won) << "seed " << seed;
        EXPECT_EQ(trivial.taps, 6);
        // At most two of each colour can lie unmatched, 2 + 2 = 4; a fifth flower completes a
        // three.
        EXPECT_LE(trivial.highestFill, 4);

        const PlayResult impossible = StagePlay::PlayStage(Impossible(), seed);
        EXPECT_FALSE(impossible.won) << "seed " << seed;
        // The third flower fills the tray while the fourth is still on the board, so play ends
        // there.
        EXPECT_EQ(impossible.taps, 3);
        EXPECT_EQ(impossible.highestFill, 3);
    }
}

// The fair bot's taps on the board, in order; 0 where it had none.
std::vector<int> FairTaps(const Stage& stage, uint64_t seed) {
    std::vector<int> taps;
    StagePlay::Play(Solver::Board(stage),
                    [&taps, choose = StagePlay::FairChooser(seed)](const Solver::Board& board) {
                        const std::optional<int> tap = choose(board);
                        // No node of the stages played here has the id 0, so it can stand for no
                        // tap.
                        taps.push_back(tap.value_or(0));
                        return tap;
                    });
    return taps;
}

TEST(StagePlayTest, OneSeedPlaysAlikeAndSeedsPlayApart) {
    std::set<std::vector<int>> orders;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        orders.insert(FairTaps(Trivial(), seed));
        EXPECT_EQ(FairTaps(Trivial(), seed), FairTaps(Trivial(), seed));
    }
    // The set keeps distinct orders only, so two entries already show that the seed matters.
    EXPECT_GT(orders.size(), 1u);

    // The draws as well.
    const Stage drawn = Drawn(Trivial());
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // The seed is the only thing given besides the stage, so it has to fix the colours drawn
        // as well as the taps.
        const PlayResult played = StagePlay::PlayStage(drawn, seed);
        const PlayResult again = StagePlay::PlayStage(drawn, seed);
        EXPECT_EQ(std::tie(played.won, played.taps, played.wrongMoves, played.highestFill),
                  std::tie(again.won, again.taps, again.wrongMoves, again.highestFill));
    }
}

TEST(StagePlayTest, ARefusedTapCountsAsAWrongMoveAndChangesNothing) {
    // Bud 9 waits behind bud 1.
    const Stage stage =
        Make({Start(301), Flower(1, 1), Flower(2, 1), Flower(9, 1)}, {{301, 1}, {301, 2}, {1, 9}});
    // Both taps on 9 are refused while flower 1 is there. Taking 1 opens it, and 1, 2 and 9 then
    // match: three taps, two wrong moves.
    const std::vector<int> script{9, 9, 1, 2, 9};
    size_t next = 0;
    // at() throws if a sixth tap is asked for, so the play has to end with the script.
    const PlayResult played = StagePlay::Play(
        Solver::Board(stage), [&](const Solver::Board&) { return std::optional<int>(script.at(next++)); });
    EXPECT_TRUE(played.won);
    EXPECT_EQ(played.taps, 3);
    EXPECT_EQ(played.wrongMoves, 2);
    // The third flower matches as it lands, so the fill stays at two.
    EXPECT_EQ(played.highestFill, 2);
}

TEST(StagePlayTest, AChooserWithNothingToTapOrThatKeepsBeingRefusedLoses) {
    const PlayResult nothing =
        StagePlay::Play(Solver::Board(Trivial()), [](const Solver::Board&) { return std::optional<int>(); });
    EXPECT_FALSE(nothing.won);
    EXPECT_EQ(nothing.taps, 0);

    // Bud 5 waits behind flower 1, which this chooser leaves alone, so each tap is refused until
    // the limit ends the play.
    const PlayResult refused =
        StagePlay::Play(Solver::Board(Trivial()), [](const Solver::Board&) { return std::optional<int>(5); });
    EXPECT_FALSE(refused.won);
    EXPECT_EQ(refused.wrongMoves, StagePlay::MAX_REFUSED_IN_A_ROW);
}

TEST(StagePlayTest, ALevelEndsAtItsFirstLostStageAndSumsWhatWasPlayed) {
    const PlayResult won = StagePlay::PlayLevel({Trivial(), Trivial()}, 1);
    EXPECT_TRUE(won.won);
    EXPECT_EQ(won.taps, 12);

    // The second stage is not played after the loss, so its six taps are missing from the sum.
    const PlayResult lost = StagePlay::PlayLevel({Impossible(), Trivial()}, 1);
    EXPECT_FALSE(lost.won);
    EXPECT_EQ(lost.taps, 3);

    const FairPlay::LevelMeasure measure = StagePlay::Measure({Trivial()}, 10, 1);
    EXPECT_EQ(measure.plays, 10);
    EXPECT_EQ(measure.WinRate(), 1.0);
    // Each win takes exactly six taps, so the mean has no rounding and can be compared directly.
    EXPECT_EQ(measure.meanTaps, 6.0);
}

class AuthoredLevelPlayTest : public GameTest {};

// Level 1 teaches the first taps: it cannot be lost.
TEST_F(AuthoredLevelPlayTest, TheFirstLevelIsAlwaysWon) {
    const std::vector<Stage> stages = StagePlay::LoadLevel(1);
    // Stop if nothing was loaded: a win rate over no stages would prove nothing.
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(StagePlay::Measure(stages, 50, 1).WinRate(), 1.0);
}

} // namespace
