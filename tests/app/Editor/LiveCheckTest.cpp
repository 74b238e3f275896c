#include "app/Editor/LiveCheck.h"

#include "LevelEditor/FlowerNodeData.h"
#include "LevelEditor/GameController.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace {

using App::Editor::CheckReport;
using App::Editor::LiveCheck;
using App::Editor::ProblemKind;
using LevelEditor::FlowerColor;
using LevelEditor::NodeData;
using LevelEditor::NodeType;
using Record = LiveCheck::LevelRecord;

// Start 301 and `flowers` flowers of colour 1 joined to it, side by side.
Record StartWithFlowers(int flowers) {
    Record record;
    auto& nodes = *record.custom_level_properties.Nodes;
    nodes.push_back({NodeType::Start, 301, LevelEditor::SerializedVector3{0, 0, 0},
                     LevelEditor::SerializedVector3{}, nlohmann::ordered_json::object()});
    for (int32_t id = 1; id <= flowers; ++id) {
        nodes.push_back({NodeType::Flower, id,
                         LevelEditor::SerializedVector3{2.0f * static_cast<float>(id), 0, 0},
                         LevelEditor::SerializedVector3{},
                         LevelEditor::FlowerNodeData{FlowerColor::Color1, false}.ToJson()});
        record.custom_level_properties.Connections->push_back({301, id});
    }
    record.custom_level_properties.RandomFlowerColorData = std::vector<int32_t>(15, 0);
    return record;
}

TEST(LiveCheckTest, GivesTheProblemsAtOnceAndTheSolversVerdictWhenItIsIn) {
    LiveCheck check;
    const uint64_t generation = check.Request(StartWithFlowers(2));

    const CheckReport now = check.Latest();
    EXPECT_EQ(now.generation, generation);
    ASSERT_EQ(now.problems.size(), 1U);
    EXPECT_EQ(now.problems[0].kind, ProblemKind::ColourNotTriple);

    const CheckReport done = check.WaitForLatest();
    EXPECT_EQ(done.generation, generation);
    ASSERT_TRUE(done.solver);
    EXPECT_EQ(done.solver->drawsTried, 1);
    // Nothing left on the board wins, matched or not: the problem list is what tells.
    EXPECT_EQ(done.solver->shortestWinTaps, 2U);
}

// A request while the worker judges an older stage: the older judgement is told it is stale, and its report,
// however late it comes, never takes the place of the newer one.
TEST(LiveCheckTest, ConcurrentRequestDropsTheJudgementOfAStaleStage) {
    std::promise<void> firstStarted;
    std::promise<void> releaseFirst;
    std::shared_future<void> released = releaseFirst.get_future().share();
    bool firstWasStale = false;
    int calls = 0;
    LiveCheck check(
        [&](const LiveCheck::LevelRecord& record, const App::Editor::StageJudge::ShouldStop& isStale) {
            App::Editor::SolverReport report;
            report.drawsTried = static_cast<int>(record.custom_level_properties.Nodes->size());
            if (++calls == 1) {
                firstStarted.set_value();
                released.wait();
                firstWasStale = isStale();
            }
            return report;
        });

    check.Request(StartWithFlowers(1));
    firstStarted.get_future().wait();
    const uint64_t newer = check.Request(StartWithFlowers(3));
    releaseFirst.set_value();

    const CheckReport done = check.WaitForLatest();
    EXPECT_EQ(done.generation, newer);
    ASSERT_TRUE(done.solver);
    EXPECT_EQ(done.solver->drawsTried, 4) << "the newer stage's four nodes";
    EXPECT_TRUE(firstWasStale);
}

// Requests faster than the real solver: the last stage's verdict is the one shown.
TEST(LiveCheckTest, ConcurrentRequestsShowTheLastVerdict) {
    LiveCheck check;
    for (int flowers = 1; flowers <= 5; ++flowers)
        check.Request(StartWithFlowers(flowers));
    const uint64_t last = check.Request(StartWithFlowers(6));

    const CheckReport done = check.WaitForLatest();
    EXPECT_EQ(done.generation, last);
    ASSERT_TRUE(done.solver);
    EXPECT_TRUE(done.solver->winnableForEveryDraw);
    EXPECT_EQ(done.solver->shortestWinTaps, 6U);
}

class LiveCheckAuthoredTest : public GameTest {};

// An authored stage with three open colours: each of its six distinct draws is tried and can be won.
TEST_F(LiveCheckAuthoredTest, FindsEveryDrawOfAnAuthoredStageWinnable) {
    LiveCheck check;
    check.Request(LevelEditor::GameController::GetLevelData(14, 1));
    const CheckReport done = check.WaitForLatest();
    EXPECT_TRUE(done.problems.empty()) << done.problems.front().text;
    ASSERT_TRUE(done.solver);
    EXPECT_EQ(done.solver->drawsTried, 6);
    EXPECT_TRUE(done.solver->winnableForEveryDraw);
    // Every one of its fifteen flowers, the log's three included.
    EXPECT_EQ(done.solver->shortestWinTaps, 15U);
    ASSERT_TRUE(done.solver->hardestDraw);
    EXPECT_FALSE(done.solver->hardestDraw->colours.empty());
}

TEST(LiveCheckTest, ShutsDownWithWorkPending) {
    LiveCheck check;
    check.Request(StartWithFlowers(3));
}

} // namespace
