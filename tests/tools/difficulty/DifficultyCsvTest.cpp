/*
 * Checks the difficulty CSV in memory, in both directions. Fixed levels are written to a string
 * stream, compared with the expected text to the last character, then read back from that stream
 * and compared through LevelFields. Further tests cover the empty mechanics list and the messages
 * of the runtime_error that Read throws on malformed text.
 */
#include "tools/difficulty/DifficultyCsv.h"

#include "tests/tools/difficulty/LevelFields.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Difficulty::DifficultyCsv;
using Difficulty::LevelDifficulty;
using GamePlay::Tutorial::Mechanic;
using Modules::Utility::LevelSystem::LevelType;

// Level 2 repeats Water from level 1 and adds Log and Stages, so the two mechanics columns of its
// row differ: the full list, then what is new.
std::vector<LevelDifficulty> TwoLevels() {
    return {{.level = 1,
             .stages = 1,
             .type = LevelType::Normal,
             .measure = {200, 200, 9.0, 0.25, 2.5},
             .losable = false,
             .mechanics = {Mechanic::Water}},
            {.level = 2,
             .stages = 3,
             .type = LevelType::SuperHard,
             .measure = {200, 73, 41.5, 1.75, 5.25},
             .losable = true,
             .mechanics = {Mechanic::Water, Mechanic::Log, Mechanic::Stages}}};
}

TEST(DifficultyCsvTest, WritesOneRowPerLevelAndReadsItBack) {
    std::stringstream csv;
    DifficultyCsv::Write(csv, TwoLevels());
    // Two columns have no field behind them in the level: the win rate, 73 / 200 = 0.365, and the
    // mechanics not seen in an earlier row.
    EXPECT_EQ(csv.str(), std::string(DifficultyCsv::HEADER) +
                             "\n"
                             "1,1,Normal,200,200,1.000,9.00,0.25,2.50,no,Water,Water\n"
                             "2,3,SuperHard,200,73,0.365,41.50,1.75,5.25,yes,Water Log Stages,Log Stages\n");
    const std::vector<LevelDifficulty> read = DifficultyCsv::Read(csv);
    ASSERT_EQ(read.size(), 2u);
    // LevelFields returns a tuple of references. The vector from TwoLevels() lives just until the
    // comparison ends, so keeping that tuple in a local would leave it dangling.
    for (size_t index = 0; index < read.size(); ++index)
        EXPECT_EQ(LevelFields(read[index]), LevelFields(TwoLevels()[index]));
}

TEST(DifficultyCsvTest, ALevelWithoutMechanicsWritesADash) {
    std::stringstream csv;
    LevelDifficulty level;
    level.level = 1;
    level.stages = 1;
    level.measure = {20, 20, 3.0, 0.0, 1.0};
    DifficultyCsv::Write(csv, {level});
    EXPECT_NE(csv.str().find(",no,-,-\n"), std::string::npos) << csv.str();
    // The dash must come back as an empty list, not be looked up as a mechanic's name.
    EXPECT_TRUE(DifficultyCsv::Read(csv).front().mechanics.empty());
}

TEST(DifficultyCsvTest, ARowThatDoesNotReadNamesItsLine) {
    const std::string header = std::string(DifficultyCsv::HEADER) + "\n";
    const std::string good = "1,1,Normal,200,200,1.000,9.00,0.25,2.50,no,Water,Water\n";
    for (const auto& [text, why] : std::vector<std::pair<std::string, std::string>>{
             {"level,stages\n", "line 1"},
             {header + good + "2,1,Normal,200\n", "line 3: 4 fields where 12 belong"},
             {header + "x,1,Normal,200,200,1.000,9.00,0.25,2.50,no,Water,Water\n",
              "line 2: \"x\" is not a number"},
             {header + "1,1,Easy,200,200,1.000,9.00,0.25,2.50,no,Water,Water\n", "\"Easy\" is no level type"},
             {header + "1,1,Normal,200,200,1.000,9.00,0.25,2.50,maybe,Water,Water\n", "neither yes nor no"},
             {header + "1,1,Normal,200,200,1.000,9.00,0.25,2.50,no,Water Ice,Water\n",
              "\"Ice\" is no mechanic"},
         }) {
        std::istringstream csv(text);
        try {
            DifficultyCsv::Read(csv);
            // Reached when Read accepts the text. The failure is not fatal, so the remaining texts
            // are still tried.
            ADD_FAILURE() << "read: " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(why), std::string::npos) << error.what();
        }
    }
}

} // namespace
