/*
 * Checks the rules of the solver's Board: which nodes the water opens, when a game is decided,
 * which taps and graphs are refused, and when two positions share a key. The table tests build a
 * stage with the TestStages helpers, play a list of taps through Play and compare the board that
 * comes back. Other tests tap a board step by step, where each check depends on the taps before
 * it.
 */
#include "tools/solver/Board.h"

#include "tests/tools/solver/TestStages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace TestStages;
using Solver::Board;
using Solver::Outcome;
using ::testing::ElementsAreArray;
using Ids = std::vector<int>;

class BoardTest : public ::testing::Test {};

// The taps are played in order, and the tappable ids are then compared as a whole list, order
// included.
struct OpeningCase {
    const char* name;
    Stage stage;
    Ids taps;
    Ids tappable;
};

TEST_F(BoardTest, WaterOpensWhatHangsOnATakenNode) {
    // In the second case tap 1 removes flower 1 and lets water through to 3, while 2 was open all
    // along, hence 2 and 3. A tunnel queue of two needs two taps: after one the tunnel is still
    // the only choice, after two its neighbour is.
    const OpeningCase cases[] = {
        {"neighbours of a start node are open, the rest wait",
         Make({Start(301), Flower(1, 1), Flower(2, 1), Flower(3, 1)}, {{301, 1}, {301, 2}, {1, 3}}),
         {},
         {1, 2}},
        {"a taken flower opens its neighbours",
         Make({Start(301), Flower(1, 1), Flower(2, 1), Flower(3, 1)}, {{301, 1}, {301, 2}, {1, 3}}),
         {1},
         {2, 3}},
        {"a channel carries water either way round",
         Make({Start(301), Flower(1, 1), Flower(2, 1)}, {{301, 1}, {2, 1}}),
         {1},
         {2}},
        {"a junction passes the start's water on",
         Make({Start(301), Junction(101), Flower(1, 1)}, {{301, 101}, {101, 1}}),
         {},
         {1}},
        {"a junction passes a taken flower's water into all its channels",
         Make({Start(301), Flower(1, 1), Junction(101), Flower(2, 1), Flower(3, 1)},
              {{301, 1}, {1, 101}, {101, 2}, {101, 3}}),
         {1},
         {2, 3}},
        {"a boxed flower waits for water like a bud",
         Make({Start(301), Flower(1, 1), Flower(2, 1, true)}, {{301, 1}, {1, 2}}),
         {1},
         {2}},
        {"a node without channels never opens",
         Make({Start(301), Flower(1, 1), Flower(2, 1)}, {{301, 1}}),
         {1},
         {}},
        {"a tunnel hands over its queue before it opens its neighbours",
         Make({Start(301), Tunnel(201, {1, 2}), Flower(1, 1)}, {{301, 201}, {201, 1}}),
         {201},
         {201}},
        {"an emptied tunnel opens its neighbours",
         Make({Start(301), Tunnel(201, {1, 2}), Flower(1, 1)}, {{301, 201}, {201, 1}}),
         {201, 201},
         {1}},
        {"a tunnel empty from the start takes no tap and passes the water on, as a junction does",
         Make({Start(301), Tunnel(201, {}), Flower(1, 1)}, {{301, 201}, {201, 1}}),
         {},
         {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(Play(c.stage, c.taps).TappableIds(), ElementsAreArray(c.tappable));
    }
}

struct OutcomeCase {
    const char* name;
    Stage stage;
    Ids taps;
    Outcome outcome;
    // Colours in slot order, not node ids: two taps on tunnel 201 leave 1 and 2.
    Ids tray;
};

TEST_F(BoardTest, DecidesWinBeforeAFullTray) {
    // The first two cases make the same taps in a tray of three; the fourth flower left behind
    // turns the win into a loss. In the third case the match clears the slots before fullness is
    // judged, so play goes on.
    const OutcomeCase cases[] = {
        {"the last tap wins though it fills the tray",
         AllOpen({Flower(1, 1), Flower(2, 2), Flower(3, 3)}, 3),
         {1, 2, 3},
         Outcome::Won,
         {1, 2, 3}},
        {"a full tray with flowers left loses",
         AllOpen({Flower(1, 1), Flower(2, 2), Flower(3, 3), Flower(4, 4)}, 3),
         {1, 2, 3},
         Outcome::Lost,
         {1, 2, 3}},
        {"a match in the last slot frees the tray",
         AllOpen({Flower(1, 1), Flower(2, 1), Flower(3, 1), Flower(4, 2)}, 3),
         {1, 2, 3},
         Outcome::Playing,
         {}},
        {"a tunnel hands over front first",
         AllOpen({Tunnel(201, {1, 2, 3})}),
         {201, 201},
         Outcome::Playing,
         {1, 2}},
        {"a stage without flowers is won at once", AllOpen({}), {}, Outcome::Won, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Board board = Play(c.stage, c.taps);
        EXPECT_EQ(board.GetOutcome(), c.outcome);
        EXPECT_THAT(board.GetTray().Slots(), ElementsAreArray(c.tray));
        // A decided game offers no taps, even with open flowers left on the board.
        EXPECT_TRUE(board.GetOutcome() == Outcome::Playing || board.TappableIds().empty());
    }
}

TEST_F(BoardTest, RefusesTapsTheGameRefuses) {
    // Flower 2 waits behind 1, and the tray has a single slot, so the first accepted tap ends the
    // game.
    const Stage stage = Make({Start(301), Flower(1, 1), Flower(2, 2), Flower(3, 3)}, {{301, 1}, {1, 2}}, 1);
    Board board(stage);
    EXPECT_THROW(board.Tap(2), std::logic_error) << "blocked";
    EXPECT_THROW(board.Tap(301), std::logic_error) << "a start node";
    EXPECT_THROW(board.Tap(7), std::out_of_range) << "no such node";
    // The one slot is full with flowers 2 and 3 still there. The last check needs this decided
    // board.
    EXPECT_EQ(board.Tap(1), Outcome::Lost);
    EXPECT_THROW(board.Tap(1), std::logic_error) << "decided";
}

TEST_F(BoardTest, SaysWhatANodeHoldsAndWhatEmptyingItWouldOpen) {
    // Tunnel 201 leads through junction 101 to flowers 2 and 3; flower 3 also hangs on flower 1.
    const Stage stage = Make({Start(301), Tunnel(201, {1, 2}), Junction(101), Flower(2, 3), Flower(3, 4),
                              Flower(1, 5), Flower(4, 6)},
                             {{301, 201}, {201, 101}, {101, 2}, {101, 3}, {301, 1}, {1, 3}});
    Board board(stage);
    EXPECT_EQ(board.FlowersLeft(201), 2);
    // A junction holds no flowers; it only passes water on.
    EXPECT_EQ(board.FlowersLeft(101), 0);
    // Answers as if the tunnel were already empty, looking through the junction to the flowers
    // behind it.
    EXPECT_THAT(board.WouldOpen(201), ElementsAreArray(Ids{2, 3}));
    EXPECT_THAT(board.WouldOpen(1), ElementsAreArray(Ids{3}));
    // Nothing hangs on it, and asking opens nothing.
    EXPECT_THAT(board.WouldOpen(4), ElementsAreArray(Ids{}));
    EXPECT_TRUE(board.IsBlocked(3));

    board.Tap(1);
    EXPECT_EQ(board.FlowersLeft(1), 0);
    // Flower 3 was opened by taking flower 1, so emptying the tunnel would newly open only flower
    // 2.
    EXPECT_THAT(board.WouldOpen(201), ElementsAreArray(Ids{2}));
    board.Tap(201);
    EXPECT_EQ(board.FlowersLeft(201), 1);
    // Taken nodes stay in the list, so its size is that of the stage.
    EXPECT_EQ(board.Nodes().size(), stage.nodes.size());
}

TEST_F(BoardTest, RejectsAGraphTheGameCannotBuild) {
    // In turn: one id used twice, a channel to a node that does not exist, the same channel twice,
    // and a tray without slots.
    const Stage stages[] = {
        Make({Flower(1, 1), Flower(1, 2)}, {}),
        Make({Flower(1, 1)}, {{1, 2}}),
        Make({Flower(1, 1), Flower(2, 1)}, {{1, 2}, {1, 2}}),
        AllOpen({Flower(1, 1)}, 0),
    };
    for (const auto& stage : stages)
        EXPECT_THROW(Board{stage}, std::invalid_argument);
}

TEST_F(BoardTest, KeysAgreeForEqualFuturesWhateverTheTrayOrder) {
    const Stage stage = AllOpen({Flower(1, 1), Flower(2, 2), Flower(3, 1)});
    // Both orders leave flower 3 on the board and colours 1 and 2 in the tray, only in other
    // slots.
    EXPECT_EQ(Play(stage, {1, 2}).Key(), Play(stage, {2, 1}).Key());
    // The trays hold the same colours here, but flower 3 is left in one game and flower 1 in the
    // other, so the keys differ.
    EXPECT_NE(Play(stage, {1, 2}).Key(), Play(stage, {3, 2}).Key());
}

} // namespace
