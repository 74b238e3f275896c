/*
 * Checks that the simulated player decides from what a person could see. A Stage becomes a
 * Solver::Board, PlayerView::Of reduces that to the visible part, and FairPlayer::Choose picks a
 * node's id from it, or nothing. Chance enters through the seed alone, so tests repeat over ranges
 * of seeds and still give the same result on each run.
 */
#include "tools/fairplay/FairPlayer.h"
#include "tools/fairplay/PlayerView.h"

#include "tools/solver/PuzzleSolver.h"

#include "tests/tools/solver/TestStages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace {

using FairPlay::FairPlayer;
using FairPlay::Habits;
using FairPlay::PlayerView;
using namespace TestStages;

// Tray of three; buds 1-7 open, crate 8 behind bud 5 and crate 9 behind bud 4. Which of the crates holds
// which colour decides the only first taps that win: bud 1 when crate 8 holds 3, bud 5 when it holds 2.
Stage CratesDecideTheWinningTap(int crate8, int crate9) {
    // Buds 1 and 4 have colour 2, buds 2 and 3 colour 3, and buds 5 to 7 colour 1. Passing 3 and 2
    // or 2 and 3 for the crates keeps three flowers of each colour, so the two stages differ just
    // in what is hidden.
    return Make({Start(301), Flower(1, 2), Flower(2, 3), Flower(3, 3), Flower(4, 2), Flower(5, 1),
                 Flower(6, 1), Flower(7, 1), Flower(8, crate8, true), Flower(9, crate9, true)},
                {{301, 1}, {301, 2}, {301, 3}, {301, 4}, {301, 5}, {301, 6}, {301, 7}, {5, 8}, {4, 9}}, 3);
}

// The solver gets the whole stage, crate colours included. front() needs a solution with at least
// one tap.
int ExpertTap(const Stage& stage) {
    return Solver::PuzzleSolver::Solve(stage).taps.front();
}

// A new player for each call, so no random state carries over and the seed and the view alone
// decide the tap.
std::optional<int> FairTap(const Stage& stage, uint64_t seed) {
    FairPlayer player(seed);
    return player.Choose(PlayerView::Of(Solver::Board(stage)));
}

TEST(FairPlayerTest, ChoosesTheSameWhateverTheCratesHideWhereTheExpertChoosesByIt) {
    const Stage some = CratesDecideTheWinningTap(3, 2);
    const Stage swapped = CratesDecideTheWinningTap(2, 3);
    // These two make the comparison meaningful: the hidden colours do change the expert's choice.
    ASSERT_EQ(ExpertTap(some), 1);
    ASSERT_EQ(ExpertTap(swapped), 5);

    for (uint64_t seed = 1; seed <= 50; ++seed) {
        const std::optional<int> tap = FairTap(some, seed);
        // Without this, two empty choices would compare equal and pass.
        ASSERT_TRUE(tap);
        // So it misses the expert's winning tap in one of the two, whichever it takes.
        EXPECT_EQ(FairTap(swapped, seed), tap) << "seed " << seed;
    }
}

TEST(FairPlayerTest, CompletesATripleItCanSee) {
    const Stage stage = AllOpen({Flower(1, 1), Flower(2, 2), Flower(3, 1), Flower(4, 3), Flower(5, 1)});
    // With both slip rates at zero the player must take its best tap under every seed.
    const Habits steady{.lookAhead = 2, .slipPerMille = 0, .wrongTapPerMille = 0};
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        FairPlayer player(seed, steady);
        // Buds 1 and 3 have put two flowers of colour 1 in the tray, and bud 5 is the third.
        EXPECT_EQ(player.Choose(PlayerView::Of(Play(stage, {1, 3}))), 5) << "seed " << seed;
    }
}

TEST(FairPlayerTest, SlipsAndTapsClosedBudsNowAndThenAsItsHabitsSay) {
    // Bud 9 waits for water behind bud 1.
    const Stage stage = Make({Start(301), Flower(1, 1), Flower(2, 1), Flower(3, 2), Flower(9, 3)},
                             {{301, 1}, {301, 2}, {301, 3}, {1, 9}});
    const PlayerView view = PlayerView::Of(Solver::Board(stage));
    std::set<int> steadyTaps;
    std::set<int> clumsyTaps;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        FairPlayer steady(seed, {.lookAhead = 2, .slipPerMille = 0, .wrongTapPerMille = 0});
        // 500 and 200 per mille are 50 % and 20 %, high enough for 200 seeds to turn up each of
        // the four buds.
        FairPlayer clumsy(seed, {.lookAhead = 2, .slipPerMille = 500, .wrongTapPerMille = 200});
        steadyTaps.insert(*steady.Choose(view));
        clumsyTaps.insert(*clumsy.Choose(view));
    }
    // One best tap; the others and the closed bud only by slips.
    EXPECT_EQ(steadyTaps.size(), 1u);
    // Bud 9 is visible but closed, so a steady player must not pick it.
    EXPECT_FALSE(steadyTaps.contains(9));
    EXPECT_EQ(clumsyTaps, (std::set<int>{1, 2, 3, 9}));
}

TEST(FairPlayerTest, OneSeedChoosesAlikeEveryTime) {
    const Stage stage = CratesDecideTheWinningTap(3, 2);
    std::vector<int> first;
    std::vector<int> again;
    FairPlayer one(7);
    FairPlayer other(7);
    // Both players live through all twenty turns on an unchanged board, so this compares the run
    // of random choices and not just the first one.
    for (int turn = 0; turn < 20; ++turn) {
        first.push_back(*one.Choose(PlayerView::Of(Solver::Board(stage))));
        again.push_back(*other.Choose(PlayerView::Of(Solver::Board(stage))));
    }
    EXPECT_EQ(first, again);
}

TEST(FairPlayerTest, HasNothingToChooseOnABoardWithNothingOpen) {
    // No channel leads from the start to bud 1, so it stays closed.
    const Stage stage = Make({Start(301), Flower(1, 1)}, {});
    FairPlayer player(1);
    EXPECT_EQ(player.Choose(PlayerView::Of(Solver::Board(stage))), std::nullopt);
}

} // namespace
