/*
 * Runs the solver on small stages and checks its three verdicts: solved, unsolvable, and undecided
 * when the budget ends first. A solution is not compared with a fixed list of taps but replayed on
 * a board, which must end as won, so a different winning order still passes.
 */
#include "tools/solver/PuzzleSolver.h"

#include "tests/tools/solver/TestStages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace TestStages;
using Solver::Board;
using Solver::Outcome;
using Solver::PuzzleSolver;
using Solver::Solution;
using Solver::Verdict;
using Ids = std::vector<int>;

class PuzzleSolverTest : public ::testing::Test {
protected:
    static Outcome Replay(const Stage& stage, const Ids& taps) { return Play(stage, taps).GetOutcome(); }
};

struct StageCase {
    const char* name;
    Stage stage;
};

TEST_F(PuzzleSolverTest, FindsATapOrderThatWins) {
    // In the tray case the third tap fills all 3 slots without a match, yet nothing is left to
    // take, and that counts as won.
    const StageCase cases[] = {
        {"open flowers",
         AllOpen({Flower(1, 1), Flower(2, 2), Flower(3, 1), Flower(4, 2), Flower(5, 1), Flower(6, 2)})},
        {"the only way in is through a junction",
         Make({Start(301), Junction(101), Flower(1, 1), Flower(2, 1), Flower(3, 1)},
              {{301, 101}, {101, 1}, {1, 2}, {2, 3}}, 3)},
        {"tunnels must take turns",
         AllOpen({Tunnel(201, {1, 2}), Tunnel(202, {1, 2}), Flower(1, 1), Flower(2, 2)}, 3)},
        {"a box opens with water", Make({Start(301), Flower(1, 1), Flower(2, 1, true), Flower(3, 1, true)},
                                        {{301, 1}, {1, 2}, {2, 3}}, 3)},
        {"the last tap fills the tray", AllOpen({Flower(1, 1), Flower(2, 2), Flower(3, 3)}, 3)},
        {"nothing to take", AllOpen({})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Solution solution = PuzzleSolver::Solve(c.stage);
        ASSERT_EQ(solution.verdict, Verdict::Solved);
        EXPECT_EQ(Replay(c.stage, solution.taps), Outcome::Won);
    }
}

TEST_F(PuzzleSolverTest, ProvesThatNoOrderWins) {
    // In the tunnel case the queue fixes the order, and the first colour to come a third time is
    // the ninth entry, so eight unmatched flowers would have to fit first. With a tray of 2, two
    // taps fill it before three of a colour can meet.
    const StageCase cases[] = {
        {"one tunnel's order overfills the tray",
         AllOpen({Tunnel(201, {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4})})},
        {"a flower no water reaches",
         Make({Start(301), Flower(1, 1), Flower(2, 1), Flower(3, 1)}, {{301, 1}, {301, 2}})},
        {"a tray too small for any triple",
         AllOpen({Flower(1, 1), Flower(2, 1), Flower(3, 1), Flower(4, 2)}, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Solution solution = PuzzleSolver::Solve(c.stage);
        EXPECT_EQ(solution.verdict, Verdict::Unsolvable);
        EXPECT_TRUE(solution.taps.empty());
    }
}

TEST_F(PuzzleSolverTest, TunnelOrderDecidesTheStage) {
    const Stage stage = AllOpen({Tunnel(201, {1, 2}), Tunnel(202, {1, 2}), Flower(1, 1), Flower(2, 2)}, 3);
    // The tray goes 1, then 1 2, then 1 1 2: full at 3 slots with no triple. Taking the 1 from
    // both tunnels and flower 1 first would clear it before the 2s come.
    EXPECT_EQ(Replay(stage, {201, 201, 202}), Outcome::Lost);
    EXPECT_EQ(Replay(stage, PuzzleSolver::Solve(stage).taps), Outcome::Won);
}

TEST_F(PuzzleSolverTest, RemembersSearchedBoards) {
    // Nine colours that never match: 9!/2! orders of the first seven taps, but only the sets of taken flowers
    // differ, and a budget far below the orders still proves the loss.
    std::vector<StageNode> flowers;
    for (int id = 1; id <= 9; ++id)
        flowers.push_back(Flower(id, id));
    // Nine flowers have at most 2^9 = 512 sets of taken ones, well under 5000, against 9!/2! =
    // 181440 orders.
    const Solution solution = PuzzleSolver::Solve(AllOpen(flowers), 5000);
    EXPECT_EQ(solution.verdict, Verdict::Unsolvable);
}

TEST_F(PuzzleSolverTest, ReportsUndecidedWhenTheBudgetRunsOut) {
    const Stage stage = AllOpen({Flower(1, 1), Flower(2, 1), Flower(3, 1)});
    // A win needs all three taps, so a budget of 2 ends before one is found.
    const Solution solution = PuzzleSolver::Solve(stage, 2);
    EXPECT_EQ(solution.verdict, Verdict::Undecided);
    EXPECT_EQ(solution.explored, 2u);
    EXPECT_TRUE(solution.taps.empty());
}

TEST_F(PuzzleSolverTest, SolvesFromABoardInPlay) {
    const Stage stage = AllOpen({Tunnel(201, {1, 2}), Tunnel(202, {1, 2}), Flower(1, 1), Flower(2, 2)}, 3);
    Board board(stage);
    board.Tap(202);
    const Solution solution = PuzzleSolver::Solve(board);
    ASSERT_EQ(solution.verdict, Verdict::Solved);
    // The solution starts from the board as it was given, so the tap already made goes in front
    // before the replay.
    Ids taps{202};
    taps.insert(taps.end(), solution.taps.begin(), solution.taps.end());
    EXPECT_EQ(Replay(stage, taps), Outcome::Won);

    // This goes on with the same board, so the search above must have left it unchanged: colours
    // 1, 2 and 1 then fill the three slots.
    board.Tap(202);
    board.Tap(201);
    EXPECT_EQ(board.GetOutcome(), Outcome::Lost);
    EXPECT_EQ(PuzzleSolver::Solve(board).verdict, Verdict::Unsolvable);
}

} // namespace
