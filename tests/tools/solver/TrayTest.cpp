/*
 * Checks the two separate steps of a tray: Place inserts a colour and returns its slot, and Match
 * removes triples and closes the gaps. Each table lists the tray before and after one step, with
 * the tray before built by placing its colours one at a time.
 */
#include "tools/solver/Tray.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using Solver::Tray;
using ::testing::ElementsAreArray;
using Colours = std::vector<int>;

class TrayTest : public ::testing::Test {
protected:
    // Place does not remove triples, so a tray such as 1 1 1 2 can be built here. Colours should
    // be written already grouped: 1, 2, 1 would end up as 1 1 2.
    static Tray Filled(const Colours& colours, int capacity = 7) {
        Tray tray(capacity);
        for (const int colour : colours)
            tray.Place(colour);
        return tray;
    }
};

struct PlaceCase {
    const char* name;
    Colours before;
    int colour;
    // Counted from 0: in the first case the 1s hold slots 0 and 1, so the new one gets 2.
    int slot;
    Colours after;
};

TEST_F(TrayTest, PlacesAfterTheLastOfItsColourElseInTheFirstEmptySlot) {
    const PlaceCase cases[] = {
        {"joins its colour, the rest shift right", {1, 1, 2, 3}, 1, 2, {1, 1, 1, 2, 3}},
        {"a colour not in the tray takes the first empty slot", {1, 1, 2}, 3, 3, {1, 1, 2, 3}},
        {"an empty tray", {}, 5, 0, {5}},
        {"after the last of its colour, into the last slot", {1, 2, 2, 3, 3, 4}, 4, 6, {1, 2, 2, 3, 3, 4, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tray tray = Filled(c.before);
        EXPECT_EQ(tray.Place(c.colour), c.slot);
        EXPECT_THAT(tray.Slots(), ElementsAreArray(c.after));
    }
}

struct MatchCase {
    const char* name;
    Colours before;
    bool matched;
    Colours after;
};

TEST_F(TrayTest, ThreeOfAColourLeaveAndTheTrayPacks) {
    const MatchCase cases[] = {
        {"three leave from the middle", {2, 1, 1, 1, 3}, true, {2, 3}},
        {"the first three of four leave", {1, 1, 1, 1, 2}, true, {1, 2}},
        {"two colours in one pass", {1, 1, 1, 2, 2, 2, 3}, true, {3}},
        {"two of a colour stay", {1, 1, 2, 2}, false, {1, 1, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tray tray = Filled(c.before);
        EXPECT_EQ(tray.Match(), c.matched);
        EXPECT_THAT(tray.Slots(), ElementsAreArray(c.after));
    }
}

TEST_F(TrayTest, RefusesAFlowerWhenFullAndNeedsASlot) {
    // Colour 1 is already in the tray, yet with both slots taken another 1 is refused and the tray
    // keeps its contents.
    Tray tray = Filled({1, 2}, 2);
    EXPECT_TRUE(tray.IsFull());
    EXPECT_THROW(tray.Place(1), std::logic_error);
    EXPECT_THAT(tray.Slots(), ElementsAreArray(Colours{1, 2}));
    EXPECT_THROW(Tray(0), std::invalid_argument);
}

} // namespace
