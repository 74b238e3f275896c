/*
 * Checks how the open entries of a stage get their colours from its draw counts, either once
 * through a picker callback or in each distinct way. The helpers give a stage its counts and
 * flatten a drawn stage into one list of colours, so a whole draw is compared in one line. Those
 * lists follow node order while the draw itself serves tunnels first, so the two orders must be
 * kept apart when reading the expected values.
 */
#include "tools/solver/ColourDraw.h"

#include "tests/tools/solver/TestStages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

namespace {

using namespace TestStages;
using Solver::ColourDraw;
using ::testing::Each;
using ::testing::ElementsAre;
using Colours = std::vector<int>;

class ColourDrawTest : public ::testing::Test {
protected:
    // The pairs are colour and count; a colour left out stays at 0. The colour is used as an
    // index, so it must lie from 0 to CANDIDATE_COUNT - 1.
    static std::vector<int> Counts(std::initializer_list<std::pair<int, int>> entries) {
        std::vector<int> counts(ColourDraw::CANDIDATE_COUNT, 0);
        for (const auto& [colour, count] : entries)
            counts[static_cast<size_t>(colour)] = count;
        return counts;
    }

    static Stage WithCounts(Stage stage, std::vector<int> counts) {
        stage.drawCounts = std::move(counts);
        return stage;
    }

    // The flowers' colours, then each tunnel's queue, in node order.
    static Colours ColoursOf(const Stage& stage) {
        Colours colours;
        for (const StageNode& node : stage.nodes) {
            if (node.kind == NodeKind::Flower)
                colours.push_back(node.colour);
            colours.insert(colours.end(), node.queue.begin(), node.queue.end());
        }
        return colours;
    }

    // Takes the first candidate however many are offered, which makes the draw repeatable.
    static int First(int) { return 0; }
};

TEST_F(ColourDrawTest, DrawsTunnelsBeforeFlowersInStageOrder) {
    // The flower stands first in the file, yet both tunnels are served before it.
    const Stage stage = WithCounts(AllOpen({Flower(1, Stage::OPEN_COLOUR), Tunnel(201, {Stage::OPEN_COLOUR}),
                                            Tunnel(202, {Stage::OPEN_COLOUR})}),
                                   Counts({{3, 2}, {5, 1}}));
    std::vector<int> offered;
    // The picker hears the number of distinct colours left, not of pieces: with two 3s and one 5
    // it hears 2 and takes a 3, hears 2 and takes the last 3, then hears 1 and gets the 5.
    const Stage drawn = ColourDraw::Apply(stage, [&offered](int candidates) {
        offered.push_back(candidates);
        return 0;
    });
    EXPECT_THAT(ColoursOf(drawn), ElementsAre(5, 3, 3));
    EXPECT_THAT(offered, ElementsAre(2, 2, 1));
    EXPECT_THAT(drawn.drawCounts, Each(0));
}

TEST_F(ColourDrawTest, LeavesGivenColoursAndDrawsColourZeroLikeAnyOther) {
    const Stage stage =
        WithCounts(AllOpen({Flower(1, 4), Tunnel(201, {2, Stage::OPEN_COLOUR, 6})}), Counts({{0, 1}}));
    EXPECT_THAT(ColoursOf(ColourDraw::Apply(stage, &First)), ElementsAre(4, 2, 0, 6));
}

TEST_F(ColourDrawTest, FailsCleanlyWhenNoColourIsLeft) {
    const Stage one = WithCounts(AllOpen({Flower(1, Stage::OPEN_COLOUR)}), Counts({{7, 1}}));
    const Stage drawn = ColourDraw::Apply(one, &First);
    EXPECT_THAT(ColoursOf(drawn), ElementsAre(7));
    EXPECT_EQ(drawn.drawCounts[7], 0);

    const Stage two =
        WithCounts(AllOpen({Flower(1, Stage::OPEN_COLOUR), Flower(2, Stage::OPEN_COLOUR)}), Counts({{7, 1}}));
    // Two open flowers share a single piece, so the second draw finds nothing left.
    EXPECT_THROW(ColourDraw::Apply(two, &First), std::runtime_error);
    EXPECT_THROW(ColourDraw::Apply(AllOpen({Flower(1, Stage::OPEN_COLOUR)}), &First), std::runtime_error)
        << "no counts at all";
    // With one candidate this picker answers 1, just past the only valid position, 0.
    EXPECT_THROW(ColourDraw::Apply(one, [](int candidates) { return candidates; }), std::out_of_range);
}

TEST_F(ColourDrawTest, VisitsEveryDistinctDrawOnce) {
    const Stage stage =
        WithCounts(AllOpen({Flower(1, Stage::OPEN_COLOUR), Tunnel(201, {Stage::OPEN_COLOUR, 9}),
                            Flower(2, Stage::OPEN_COLOUR)}),
                   Counts({{1, 2}, {2, 1}}));
    // A multiset keeps repeats, so a draw visited twice would fail the comparison. The pieces 1,
    // 1, 2 on three places give 3!/2! = 3 distinct draws.
    std::multiset<Colours> visited;
    ColourDraw::ForEach(stage, [&visited](const Stage& drawn) {
        visited.insert(ColoursOf(drawn));
        return true;
    });
    // Colours listed flower 1, tunnel 201's queue, flower 2; the tunnel's open entry is drawn first.
    EXPECT_EQ(visited, (std::multiset<Colours>{{1, 1, 9, 2}, {1, 2, 9, 1}, {2, 1, 9, 1}}));
}

TEST_F(ColourDrawTest, VisitsAStageWithoutOpenEntriesOnceAndStopsWhenAsked) {
    int visits = 0;
    // The callback asks to go on, so the single visit shows that there was only one draw to see.
    ColourDraw::ForEach(AllOpen({Flower(1, 3)}), [&visits](const Stage&) { return ++visits > 0; });
    EXPECT_EQ(visits, 1);

    visits = 0;
    const Stage open = WithCounts(AllOpen({Flower(1, Stage::OPEN_COLOUR)}), Counts({{1, 1}, {2, 1}}));
    // Here the first visit already returns false, which ends the walk although two draws exist.
    ColourDraw::ForEach(open, [&visits](const Stage&) { return ++visits < 1; });
    EXPECT_EQ(visits, 1);
}

} // namespace
