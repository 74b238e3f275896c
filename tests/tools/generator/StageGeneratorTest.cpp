/*
 * Runs the stage generator and checks its results against separate counts, the layout rules and
 * the puzzle solver. The parameterised tests go through the knob sets of KnobTable; the report
 * tests look at the log of attempts, the rejection texts, the win rate meter and the written file.
 * Seeds are fixed, and each kept stage carries the seed of the step that made it, which lets a
 * test repeat the draws behind its measure.
 */
#include "tools/generator/StageGenerator.h"

#include "tools/generator/FairBotMeter.h"
#include "tools/generator/LayoutRules.h"
#include "tools/generator/StageCheck.h"
#include "tools/solver/PuzzleSolver.h"
#include "tools/solver/StageLoader.h"

#include "LevelEditor/FlowerNodeData.h"
#include "LevelEditor/TunnelNodeData.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "engine/Storage/Application.h"
#include "engine/Storage/Json.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Generator::GeneratedStage;
using Generator::GenerationResult;
using Generator::GeneratorKnobs;
using Generator::StageCheck;
using Generator::StageGenerator;
using Generator::StageRecord;
using LevelEditor::NodeData;
using LevelEditor::NodeType;

struct KnobCase {
    const char* name;
    GeneratorKnobs knobs;
};

// Knobs left out keep their defaults. Designated initialisers must follow the order in which the
// members are declared, so a new knob has to be put in its place and not at the end.
std::vector<KnobCase> KnobTable() {
    return {
        {"one open row with a tunnel",
         {.colours = 2, .flowers = 3, .closedBuds = 0, .depth = 1, .tunnels = 1}},
        {"closed buds and crates", {.colours = 3, .flowers = 9, .closedBuds = 5, .crates = 2, .depth = 2}},
        {"junctions four rows deep",
         {.colours = 3, .flowers = 12, .closedBuds = 9, .junctions = 2, .depth = 4}},
        {"tunnels",
         {.colours = 4, .flowers = 9, .closedBuds = 5, .depth = 3, .tunnels = 2, .tunnelQueue = 3}},
        {"crossings", {.colours = 3, .flowers = 12, .closedBuds = 8, .depth = 3, .crossings = 2}},
        {"a few drawn colours, two stages",
         {.colours = 3, .flowers = 9, .closedBuds = 4, .depth = 2, .randomColours = 3, .stages = 2}},
        // More distinct draws than are checked one by one: a sample is.
        {"every colour drawn", {.colours = 3, .flowers = 9, .closedBuds = 4, .depth = 2, .randomColours = 9}},
        {"a tight tray", {.colours = 4, .flowers = 12, .closedBuds = 8, .depth = 3, .trayNeed = {5.0, 7.0}}},
    };
}

int Count(const StageRecord& stage, NodeType type) {
    int count = 0;
    for (const NodeData& node : *stage.custom_level_properties.Nodes)
        count += node.Type == type ? 1 : 0;
    return count;
}

// Board flowers no start's channel reaches, and boxed flowers.
std::pair<int, int> ClosedAndCrated(const StageRecord& stage) {
    // Only the first end of a channel is compared with 301, so the count relies on the generator
    // giving its start that id and writing it first.
    std::set<int> open;
    for (const auto& channel : *stage.custom_level_properties.Connections)
        if (channel.Id1 == 301)
            open.insert(channel.Id2);
    int closed = 0;
    int crated = 0;
    for (const NodeData& node : *stage.custom_level_properties.Nodes)
        if (node.Type == NodeType::Flower) {
            // A flower behind a junction or a tunnel counts as closed too, since only direct
            // channels from the start are gathered.
            closed += open.contains(node.Id) ? 0 : 1;
            // Counted apart from closed: one flower can add to both numbers.
            crated += LevelEditor::FlowerNodeData::FromJson(node.Data).IsClosed ? 1 : 0;
        }
    return {closed, crated};
}

// Counts flowers whose colour is left to the draw, on the board and in the tunnels' queues alike,
// since randomColours covers both.
int OpenColours(const StageRecord& stage) {
    int open = 0;
    for (const NodeData& node : *stage.custom_level_properties.Nodes) {
        if (node.Type == NodeType::Flower)
            open += LevelEditor::FlowerNodeData::FromJson(node.Data).Color == LevelEditor::FlowerColor::None;
        if (node.Type == NodeType::Tunnel) {
            const auto tunnel = LevelEditor::TunnelNodeData::FromJson(node.Data);
            for (const auto colour : *tunnel.Colors)
                open += colour == LevelEditor::FlowerColor::None;
        }
    }
    return open;
}

// Joins the written form of the stages in order. Seeds and measures are left out, so two results
// compare equal by what would be saved, not by how they were found.
std::string Bytes(const GenerationResult& result) {
    std::string bytes;
    for (const GeneratedStage& stage : result.stages)
        bytes += Engine::Json::Write(stage.record.ToJson());
    return bytes;
}

class StageGeneratorTest : public ::testing::TestWithParam<KnobCase> {};

TEST_P(StageGeneratorTest, StagesMeetTheKnobsAndTheLayoutRules) {
    const GeneratorKnobs& knobs = GetParam().knobs;
    const GenerationResult result = StageGenerator(knobs).Generate(3, 1);
    // A stage that runs out of attempts leaves the list short, and the loop below would then pass
    // without checking it.
    ASSERT_EQ(static_cast<int>(result.stages.size()), knobs.stages);
    for (const GeneratedStage& generated : result.stages) {
        const StageRecord& stage = generated.record;
        EXPECT_EQ(stage.Index, 3);
        EXPECT_EQ(Generator::LayoutRules::FirstBroken(stage, knobs.crossings), std::nullopt);
        EXPECT_EQ(Count(stage, NodeType::Flower), knobs.flowers);
        EXPECT_EQ(Count(stage, NodeType::Tunnel), knobs.tunnels);
        EXPECT_EQ(Count(stage, NodeType::Dummy), knobs.junctions);
        EXPECT_EQ(Count(stage, NodeType::Start), 1);
        // The pair is compared in the order closed, crated.
        EXPECT_EQ(ClosedAndCrated(stage), std::make_pair(knobs.closedBuds, knobs.crates));
        EXPECT_EQ(OpenColours(stage), knobs.randomColours);
        EXPECT_TRUE(knobs.trayNeed.Contains(generated.measure.trayNeed));
    }
}

// What the generator reports winnable, the solver wins on every draw it checked, with the tray need it
// reports and not with one slot less.
TEST_P(StageGeneratorTest, TheSolverConfirmsWhatIsReported) {
    const GenerationResult result = StageGenerator(GetParam().knobs).Generate(1, 7);
    for (const GeneratedStage& generated : result.stages) {
        // The stage's own seed is passed on, so that a sampled set is the one the generator
        // measured; another seed could pick other draws.
        const auto [draws, everyDraw] =
            StageCheck::DrawsToCheck(Solver::StageLoader::FromRecord(generated.record), generated.seed);
        EXPECT_EQ(everyDraw, generated.measure.everyDraw);
        ASSERT_EQ(static_cast<int>(draws.size()), generated.measure.drawsChecked);
        // A full check may consist of a single draw, as when no colour is open; a sample has to
        // reach the set size.
        EXPECT_GE(generated.measure.drawsChecked, everyDraw ? 1 : StageCheck::SAMPLED_DRAWS);
        bool tighterTrayLoses = false;
        // A copy, because the tray capacity is changed twice for each draw.
        for (Solver::Stage drawn : draws) {
            drawn.trayCapacity = generated.measure.trayNeed;
            EXPECT_EQ(Solver::PuzzleSolver::Solve(drawn).verdict, Solver::Verdict::Solved);
            // The need is set by the hardest draw, so one slot less has to lose on at least one
            // draw, not on each. A tray of 0 slots counts as lost without asking the solver,
            // because a board refuses that capacity. Once one draw has lost, the others skip this
            // second solve.
            drawn.trayCapacity = generated.measure.trayNeed - 1;
            tighterTrayLoses = tighterTrayLoses || drawn.trayCapacity == 0 ||
                               Solver::PuzzleSolver::Solve(drawn).verdict == Solver::Verdict::Unsolvable;
        }
        EXPECT_TRUE(tighterTrayLoses);
    }
}

TEST_P(StageGeneratorTest, SameKnobsAndSeedGiveTheSameBytes) {
    const StageGenerator generator(GetParam().knobs);
    const GenerationResult first = generator.Generate(1, 42);
    // The same generator object runs twice, so this also shows that a run leaves nothing behind
    // for the next.
    EXPECT_EQ(Bytes(generator.Generate(1, 42)), Bytes(first));
    // Steps rejected from 42 on lead to the same stage: a step past the kept one does not.
    EXPECT_NE(Bytes(generator.Generate(1, first.stages.back().seed + 1)), Bytes(first));
}

INSTANTIATE_TEST_SUITE_P(KnobSets, StageGeneratorTest, ::testing::ValuesIn(KnobTable()),
                         [](const auto& info) {
                             // Test names may not hold spaces or commas, so only letters and
                             // digits are kept: "closed buds and crates" becomes
                             // closedbudsandcrates. Two rows must still differ after that.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

TEST(StageGeneratorReportTest, RejectedStepsAreNotedAndTheNextStepTried) {
    // Boards of four colours seldom need five slots or more: some steps are turned away.
    const GeneratorKnobs knobs{
        .colours = 4, .flowers = 12, .closedBuds = 8, .depth = 3, .stages = 2, .trayNeed = {5.0, 7.0}};
    const GenerationResult result = StageGenerator(knobs).Generate(1, 100);
    ASSERT_EQ(result.stages.size(), 2u);
    uint64_t seed = 100;
    int kept = 0;
    // Steps take seeds one after another across both stages, and an attempt bears the number of
    // the stage being tried. If 100 were rejected and 101 kept, both would belong to stage 1 and
    // 102 would open stage 2.
    for (const auto& attempt : result.attempts) {
        EXPECT_EQ(attempt.seed, seed++);
        EXPECT_EQ(attempt.stage, kept + 1);
        kept += attempt.rejection.empty() ? 1 : 0;
    }
    EXPECT_EQ(kept, 2);
    // Two stages were kept, so any further entry is a rejected step.
    EXPECT_GT(result.attempts.size(), 2u);
    // The log ends with the step that gave the second stage; nothing is tried after it.
    EXPECT_EQ(result.attempts.back().seed, result.stages[1].seed);
}

TEST(StageGeneratorReportTest, AStageOutOfAttemptsEndsTheLevel) {
    // Three flowers of one colour never need more than three slots.
    const GeneratorKnobs knobs{
        .colours = 1, .flowers = 3, .closedBuds = 0, .depth = 1, .trayNeed = {7.0, 7.0}, .attempts = 3};
    // With two slots the second flower would fill the tray and lose; with three the third flower
    // matches. The need is therefore 3, outside the range 7 to 7, and all three attempts are
    // turned away.
    const GenerationResult result = StageGenerator(knobs).Generate(1, 1);
    EXPECT_TRUE(result.stages.empty());
    ASSERT_EQ(result.attempts.size(), 3u);
    EXPECT_NE(result.attempts[0].rejection.find("tray need 3"), std::string::npos)
        << result.attempts[0].rejection;
}

// Gives the same rate for any stage, so the knobs' range alone decides whether a stage is kept.
class FixedRate : public Generator::WinRateMeter {
public:
    explicit FixedRate(double rate) : _rate(rate) {}
    double WinRate(const StageRecord&) const override { return _rate; }

private:
    double _rate;
};

TEST(StageGeneratorReportTest, AMeterKeepsOnlyStagesWithinTheWinRateRange) {
    const GeneratorKnobs knobs{
        .colours = 2, .flowers = 6, .closedBuds = 3, .depth = 2, .winRate = {0.2, 0.6}, .attempts = 2};
    // The generator receives the meter's address, so the meter is a local that outlives the call.
    const FixedRate fair(0.4);
    const GenerationResult measured = StageGenerator(knobs, &fair).Generate(1, 1);
    ASSERT_EQ(measured.stages.size(), 1u);
    EXPECT_EQ(measured.stages[0].winRate, 0.4);
    const FixedRate easy(0.9);
    const GenerationResult refused = StageGenerator(knobs, &easy).Generate(1, 1);
    EXPECT_TRUE(refused.stages.empty());
    EXPECT_NE(refused.attempts[0].rejection.find("win rate"), std::string::npos);
    // Without a meter the range turns nothing away: the stage is kept and its rate stays unset.
    EXPECT_EQ(StageGenerator(knobs).Generate(1, 1).stages[0].winRate, std::nullopt);
}

// The player-like bot as the meter: with three colours the tray cannot fill, so it wins every play.
TEST(StageGeneratorReportTest, TheFairBotMetersAStageItCannotLoseAsAlwaysWon) {
    GeneratorKnobs knobs{.colours = 3, .flowers = 9, .closedBuds = 4, .depth = 2, .attempts = 1};
    const Generator::FairBotMeter meter(20);
    // Both ends belong to the range, so a rate of exactly 1 passes here.
    knobs.winRate = {1.0, 1.0};
    const GenerationResult kept = StageGenerator(knobs, &meter).Generate(1, 1);
    ASSERT_EQ(kept.stages.size(), 1u);
    EXPECT_EQ(kept.stages[0].winRate, 1.0);
    knobs.winRate = {0.0, 0.99};
    // Knobs and seed are otherwise the same as above, so only the range can cause the refusal.
    const GenerationResult refused = StageGenerator(knobs, &meter).Generate(1, 1);
    EXPECT_TRUE(refused.stages.empty());
    EXPECT_NE(refused.attempts[0].rejection.find("win rate 1 is outside 0 to 0.99"), std::string::npos)
        << refused.attempts[0].rejection;
}

// The stage file is the game's own: written by its level writer, read back by its reader.
TEST(StageGeneratorReportTest, AWrittenStageReadsBackAsGenerated) {
    const GeneratorKnobs knobs{.colours = 3, .flowers = 9, .closedBuds = 5, .depth = 3, .tunnels = 1};
    const GenerationResult result = StageGenerator(knobs).Generate(4, 1);
    ASSERT_EQ(result.stages.size(), 1u);
    TempDir project;
    // The project path is shared by the whole process; pointing it at the temporary folder keeps
    // the save out of the real project.
    Engine::Application::SetProjectPath(project.Path());
    using Modules::Utility::LevelSystem::LevelHelper;
    LevelHelper::SaveLevelData(4, 1, result.stages[0].record);
    // Taken before the reset, while the path still leads into the temporary folder.
    const auto path = LevelHelper::GetStageFilePath(4, 1);
    // Reset ahead of the checks, so that a failure cannot leave the path set for later tests.
    Engine::Application::Reset();
    // Binary mode keeps line ends as written, which the comparison byte for byte needs.
    std::ifstream in(path, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(text, Engine::Json::Write(result.stages[0].record.ToJson()));
    EXPECT_EQ(StageRecord::FromJson(nlohmann::ordered_json::parse(text)), result.stages[0].record);
}

} // namespace
