/*
 * Checks what a PlayerView reveals of a board and what it predicts after a tap. Views come from
 * PlayerView::Of, on a fresh board or one advanced by Play, while AfterTap works from the view
 * alone and returns a new one. The difference matters for hidden flowers: a real board reveals
 * them once they are reached, a prediction leaves them unknown. Stages name nodes by id but the
 * view takes indexes, so the tests go through IndexOf.
 */
#include "tools/fairplay/PlayerView.h"

#include "tests/tools/solver/TestStages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace {

using FairPlay::PlayerView;
using namespace TestStages;

// Start 301 - tunnel 201 [1 2 3] - crate 2; start 301 - bud 1 - bud 3; bud 1 - crate 4.
Stage TunnelCratesAndBuds() {
    // The colours 1 to 7 each occur once, so a colour read from the view tells exactly which
    // flower it came from.
    return Make({Start(301), Tunnel(201, {1, 2, 3}), Flower(2, 4, true), Flower(1, 5), Flower(3, 6),
                 Flower(4, 7, true)},
                {{301, 201}, {201, 2}, {301, 1}, {1, 3}, {1, 4}});
}

size_t IndexOf(const PlayerView& view, int id) {
    for (size_t node = 0; node < view.NodeCount(); ++node)
        if (view.IdOf(node) == id)
            return node;
    // Start 301 has no node in the view, so asking for it ends here; a wrong id fails the test
    // instead of reading another node.
    throw std::out_of_range("no such node in the view");
}

int ColourOf(const PlayerView& view, int id) {
    return view.ColourOf(IndexOf(view, id));
}

TEST(PlayerViewTest, ShowsBudsAndTunnelFrontsButNotWhatCratesAndQueuesHide) {
    const PlayerView view = PlayerView::Of(Solver::Board(TunnelCratesAndBuds()));

    // Junctions and start points are not drawn.
    ASSERT_EQ(view.NodeCount(), 5u);
    EXPECT_EQ(ColourOf(view, 201), 1);
    // The count includes the flower in front: its colour is visible, those of the two behind it
    // are not.
    EXPECT_EQ(view.FlowersLeft(IndexOf(view, 201)), 3);
    EXPECT_EQ(ColourOf(view, 1), 5);
    // A closed bud shows its colour (its mark is on the bud); a crate does not.
    EXPECT_FALSE(view.IsOpen(IndexOf(view, 3)));
    EXPECT_EQ(ColourOf(view, 3), 6);
    EXPECT_EQ(ColourOf(view, 2), PlayerView::HIDDEN);
    EXPECT_EQ(ColourOf(view, 4), PlayerView::HIDDEN);
}

TEST(PlayerViewTest, TheBoardItShowsOnceWaterBrokeACrateAndATunnelMovedOn) {
    // Tapping 201 takes colour 1 and brings 2 to the front. Tapping bud 1 opens bud 3 and crate 4.
    const PlayerView view = PlayerView::Of(Play(TunnelCratesAndBuds(), {201, 1}));

    EXPECT_EQ(ColourOf(view, 201), 2);
    EXPECT_EQ(view.FlowersLeft(IndexOf(view, 201)), 2);
    EXPECT_TRUE(view.IsOpen(IndexOf(view, 4)));
    EXPECT_EQ(ColourOf(view, 4), 7);
    // Crate 2 hangs on the tunnel, which still holds two flowers, so it remains closed and hidden.
    EXPECT_EQ(ColourOf(view, 2), PlayerView::HIDDEN);
    // A taken bud stays in the view as a node with no flowers left.
    EXPECT_EQ(view.FlowersLeft(IndexOf(view, 1)), 0);
    EXPECT_FALSE(view.CanTap(IndexOf(view, 1)));
}

TEST(PlayerViewTest, ExpectsWhatATapShowsWithoutGuessingWhatIsHidden) {
    const PlayerView view = PlayerView::Of(Solver::Board(TunnelCratesAndBuds()));

    // Indexes taken from the first view are used on the predicted ones below, so AfterTap must
    // keep the nodes in their places.
    const PlayerView afterBud = view.AfterTap(IndexOf(view, 1));
    EXPECT_EQ(std::vector<int>(afterBud.GetTray().Slots().begin(), afterBud.GetTray().Slots().end()),
              std::vector<int>{5});
    EXPECT_TRUE(afterBud.CanTap(IndexOf(view, 3)));
    // Open, but what the crate holds shows only when the board does.
    EXPECT_TRUE(afterBud.IsOpen(IndexOf(view, 4)));
    EXPECT_FALSE(afterBud.CanTap(IndexOf(view, 4)));

    const PlayerView afterTunnel = view.AfterTap(IndexOf(view, 201));
    EXPECT_EQ(afterTunnel.FlowersLeft(IndexOf(view, 201)), 2);
    // Two flowers are left, but the colour of the next one is unknown to the view, so it cannot be
    // tapped in the prediction.
    EXPECT_FALSE(afterTunnel.CanTap(IndexOf(view, 201)));
    EXPECT_FALSE(afterTunnel.IsOpen(IndexOf(view, 2)));

    // Bud 3 can be tapped in afterBud but is still closed in the view itself, which the earlier
    // AfterTap calls left unchanged.
    EXPECT_THROW(view.AfterTap(IndexOf(view, 3)), std::logic_error);
}

TEST(PlayerViewTest, ATunnelOpensWhatHangsOnItWithItsLastFlower) {
    // Two of the tunnel's three flowers are gone, so the next tap takes the last one and opens
    // crate 2.
    const PlayerView view = PlayerView::Of(Play(TunnelCratesAndBuds(), {201, 201}));

    EXPECT_TRUE(view.AfterTap(IndexOf(view, 201)).IsOpen(IndexOf(view, 2)));
}

TEST(PlayerViewTest, WonWhenTheLastFlowerIsTakenAndLostWhenTheTrayFills) {
    const Stage threeOfAKind = AllOpen({Flower(1, 1), Flower(2, 1), Flower(3, 1)});
    const PlayerView nearlyWon = PlayerView::Of(Play(threeOfAKind, {1, 2}));
    EXPECT_TRUE(nearlyWon.AfterTap(IndexOf(nearlyWon, 3)).IsWon());

    const Stage mixed = AllOpen({Flower(1, 1), Flower(2, 2), Flower(3, 3)}, 2);
    // The tray holds two. One flower is in it, and a second of another colour fills it without a
    // match.
    const PlayerView nearlyLost = PlayerView::Of(Play(mixed, {1}));
    const PlayerView lost = nearlyLost.AfterTap(IndexOf(nearlyLost, 2));
    EXPECT_TRUE(lost.IsLost());
    // Bud 3 is open and its colour known; it is the lost game that rules the tap out.
    EXPECT_FALSE(lost.CanTap(IndexOf(lost, 3)));
}

} // namespace
