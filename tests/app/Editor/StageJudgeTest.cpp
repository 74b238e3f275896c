#include "app/Editor/StageJudge.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using App::Editor::DrawnColour;
using App::Editor::SolverReport;
using App::Editor::StageJudge;
using Solver::NodeKind;
using Solver::Stage;
using Solver::StageNode;

constexpr int OPEN = Stage::OPEN_COLOUR;

// Start 301, then flowers 1..colours.size() in a chain: each opens only once the one before is taken, so the
// order of taps is forced and the draw alone decides.
Stage Chain(const std::vector<int>& colours, std::vector<int> drawCounts, int trayCapacity) {
    Stage stage;
    stage.nodes.push_back({301, NodeKind::Start, 0, false, {}});
    int previous = 301;
    for (size_t index = 0; index < colours.size(); ++index) {
        const int id = static_cast<int>(index) + 1;
        stage.nodes.push_back({id, NodeKind::Flower, colours[index], false, {}});
        stage.channels.push_back({previous, id});
        previous = id;
    }
    drawCounts.resize(15, 0);
    stage.drawCounts = std::move(drawCounts);
    stage.trayCapacity = trayCapacity;
    return stage;
}

TEST(StageJudgeTest, AStageWithoutOpenColoursIsOneDraw) {
    const SolverReport report = StageJudge::Judge(Chain({1, 1, 1}, {}, 7));
    EXPECT_EQ(report.drawsTried, 1);
    EXPECT_TRUE(report.everyDrawTried);
    EXPECT_TRUE(report.winnableForEveryDraw);
    EXPECT_EQ(report.shortestWinTaps, 3U);
    ASSERT_TRUE(report.hardestDraw);
    EXPECT_TRUE(report.hardestDraw->colours.empty());
    EXPECT_TRUE(report.error.empty());
}

// Six open flowers, three of colour 1 and three of colour 2, in a forced order through a tray of three:
// only a draw that brings each colour's three together is won.
TEST(StageJudgeTest, TriesEveryDrawAndShowsOneThatIsLost) {
    const SolverReport report = StageJudge::Judge(Chain({OPEN, OPEN, OPEN, OPEN, OPEN, OPEN}, {0, 3, 3}, 3));
    EXPECT_EQ(report.drawsTried, 20);
    EXPECT_TRUE(report.everyDrawTried);
    EXPECT_EQ(report.drawsWon, 2);
    EXPECT_FALSE(report.winnableForEveryDraw);
    EXPECT_EQ(report.shortestWinTaps, 6U);
    ASSERT_TRUE(report.hardestDraw);
    EXPECT_EQ(report.hardestDraw->verdict, Solver::Verdict::Unsolvable);
    ASSERT_EQ(report.hardestDraw->colours.size(), 6U);
    EXPECT_EQ(report.hardestDraw->colours.front().nodeId, 1);
}

TEST(StageJudgeTest, StopsAtTheCapAndDoesNotCallAPartlyTriedStageWinnable) {
    const SolverReport report =
        StageJudge::Judge(Chain(std::vector<int>(12, OPEN), {0, 3, 3, 3, 3}, 7), {}, 10);
    EXPECT_EQ(report.drawsTried, 10);
    EXPECT_EQ(report.drawsWon, 10);
    EXPECT_FALSE(report.everyDrawTried);
    EXPECT_FALSE(report.winnableForEveryDraw);
}

TEST(StageJudgeTest, ADrawWithNoColourLeftIsAnError) {
    const SolverReport report = StageJudge::Judge(Chain({OPEN, OPEN}, {0, 1}, 7));
    EXPECT_FALSE(report.error.empty());
    EXPECT_FALSE(report.winnableForEveryDraw);
}

TEST(StageJudgeTest, StopsWhenAsked) {
    int asked = 0;
    const SolverReport report = StageJudge::Judge(Chain({OPEN, OPEN, OPEN, OPEN, OPEN, OPEN}, {0, 3, 3}, 3),
                                                  [&asked] { return ++asked > 2; });
    EXPECT_EQ(report.drawsTried, 2);
    EXPECT_FALSE(report.everyDrawTried);
}

} // namespace
