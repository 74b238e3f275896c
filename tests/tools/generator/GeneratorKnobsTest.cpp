#include "tools/generator/GeneratorKnobs.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using Generator::GeneratorKnobs;
using nlohmann::ordered_json;

TEST(GeneratorKnobsTest, ReadsGivenMembersAndKeepsDefaultsForTheRest) {
    const GeneratorKnobs knobs = GeneratorKnobs::FromJson(ordered_json::parse(
        R"({"colours":4,"flowers":9,"tunnels":1,"tunnelQueue":3,"trayNeed":[5,7],"comment":"a note"})"));
    EXPECT_EQ(knobs.colours, 4);
    EXPECT_EQ(knobs.ItemCount(), 12);
    EXPECT_EQ(knobs.trayNeed.low, 5.0);
    EXPECT_EQ(knobs.trayNeed.high, 7.0);
    EXPECT_EQ(knobs.depth, GeneratorKnobs{}.depth);
}

TEST(GeneratorKnobsTest, RefusesWhatNoStageCanMeet) {
    const char* const cases[] = {
        R"({"colour":3})",                                       // a misspelt knob
        R"({"flowers":8})",                                      // not whole threes
        R"({"colours":4,"flowers":9})",                          // a colour short of three flowers
        R"({"flowers":9,"closedBuds":9})",                       // nothing tappable at the start
        R"({"flowers":9,"closedBuds":2})",                       // seven flowers in the start's row
        R"({"depth":1,"flowers":3,"colours":1,"closedBuds":1})", // closed buds with one row
        R"({"depth":2,"junctions":1})",                          // a junction without a row below it
        R"({"trayNeed":[7,5]})",                                 // a range running backwards
        R"({"flowers":"nine"})",                                 // not an integer
        R"([3])",                                                // not an object
    };
    for (const char* text : cases)
        EXPECT_THROW(GeneratorKnobs::FromJson(ordered_json::parse(text)), std::invalid_argument) << text;
}

} // namespace
