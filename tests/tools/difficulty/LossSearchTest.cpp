#include "tools/difficulty/LossSearch.h"

#include "tests/tools/solver/TestStages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Difficulty::LossSearch;
using Difficulty::LossVerdict;
using namespace TestStages;

struct LossCase {
    const char* name;
    Stage stage;
    uint64_t budget;
    LossVerdict verdict;
};

// Three flowers of each of `colours` colours, all open.
Stage Threes(int colours, int trayCapacity = Stage::DEFAULT_TRAY_CAPACITY) {
    std::vector<StageNode> nodes;
    for (int colour = 1; colour <= colours; ++colour)
        for (int copy = 0; copy < 3; ++copy)
            nodes.push_back(Flower(static_cast<int>(nodes.size()) + 1, colour));
    return AllOpen(nodes, trayCapacity);
}

// Flowers of the colours hanging one from the next, the first from the start.
Stage Chain(const std::vector<int>& colours, int trayCapacity = Stage::DEFAULT_TRAY_CAPACITY) {
    std::vector<StageNode> nodes{Start(301)};
    std::vector<Channel> channels;
    for (const int colour : colours) {
        const int id = static_cast<int>(nodes.size());
        nodes.push_back(Flower(id, colour));
        channels.push_back({id == 1 ? 301 : id - 1, id});
    }
    return Make(nodes, channels, trayCapacity);
}

class LossSearchTest : public ::testing::TestWithParam<LossCase> {};

TEST_P(LossSearchTest, FindsALosingOrderWhereOneExists) {
    EXPECT_EQ(LossSearch::Search(GetParam().stage, GetParam().budget), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, LossSearchTest,
    ::testing::ValuesIn(std::vector<LossCase>{
        // Two of each of three colours fill six of seven slots at most.
        {"three colours in a tray of seven", Threes(3), LossSearch::DEFAULT_BUDGET, LossVerdict::Safe},
        // Two of each of four: eight flowers and no match, the seventh fills the tray.
        {"four colours in a tray of seven", Threes(4), LossSearch::DEFAULT_BUDGET, LossVerdict::Losable},
        // Every order loses.
        {"more colours than slots", AllOpen({Flower(1, 1), Flower(2, 2), Flower(3, 3)}, 2),
         LossSearch::DEFAULT_BUDGET, LossVerdict::Losable},
        // A chain: the flowers come in one order only, each colour's three in a row.
        {"one order only", Chain({1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}), LossSearch::DEFAULT_BUDGET,
         LossVerdict::Safe},
        // The same chain with its colours interleaved fills a tray of four.
        {"one losing order only", Chain({1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}, 4), LossSearch::DEFAULT_BUDGET,
         LossVerdict::Losable},
        // A tunnel's queue counts as well: four colours behind one mouth.
        {"a tunnel's queue", AllOpen({Tunnel(201, {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4})}, 4),
         LossSearch::DEFAULT_BUDGET, LossVerdict::Losable},
        // Seven taps are needed to fill the tray: a budget of three decides nothing.
        {"out of budget", Threes(4), 3, LossVerdict::Undecided},
    }),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
