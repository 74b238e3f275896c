/*
 * Checks a map that is walked in the order its entries were added and still finds each value by
 * its key. The tests share one map of four entries and cover walking, lookup, removal, adding
 * again, a duplicate key and clearing.
 */
#include "LevelEditor/InsertionOrderedMap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using ChannelMap = LevelEditor::InsertionOrderedMap<std::pair<int, int>, std::string>;

// The keys are added out of sorted order, so a map that sorted them would start with {0, 4} and
// fail the order check.
ChannelMap FourChannels() {
    ChannelMap map;
    map.Add({3, 1}, "a");
    map.Add({1, 2}, "b");
    map.Add({2, 9}, "c");
    map.Add({0, 4}, "d");
    return map;
}

TEST(InsertionOrderedMapTest, WalksInTheOrderOfAddingWhateverTheKeysOrder) {
    const ChannelMap map = FourChannels();
    EXPECT_EQ(map.Keys(), (std::vector<std::pair<int, int>>{{3, 1}, {1, 2}, {2, 9}, {0, 4}}));
    EXPECT_EQ(map.At({2, 9}), "c");
    // The same two numbers as {2, 9} the other way round are a different key.
    EXPECT_EQ(map.Find({9, 2}), nullptr);
}

// Removing an entry moves every later one up a place: lookups must still land on each key's own value.
TEST(InsertionOrderedMapTest, LookupsHoldAfterRemovingFromTheFrontMiddleAndEnd) {
    for (const std::pair<int, int>& removed : {std::pair{3, 1}, std::pair{1, 2}, std::pair{0, 4}}) {
        ChannelMap map = FourChannels();
        const std::string value = map.At(removed);
        ASSERT_TRUE(map.Remove(removed));
        EXPECT_FALSE(map.Contains(removed));
        EXPECT_FALSE(map.Remove(removed));
        EXPECT_EQ(map.Size(), 3u);
        // Looks up the three remaining keys, since a stale position would return a neighbour's
        // value.
        for (const auto& [key, stored] : map)
            EXPECT_EQ(map.At(key), stored);
        // A removed key can be added again, but it goes to the end and does not get its old place
        // back.
        map.Add(removed, value + "!");
        EXPECT_EQ(map.Keys().back(), removed);
        EXPECT_EQ(map.At(removed), value + "!");
    }
}

TEST(InsertionOrderedMapTest, RefusesATakenKeyAndForgetsEverythingOnClear) {
    ChannelMap map = FourChannels();
    EXPECT_THROW(map.Add({1, 2}, "again"), std::invalid_argument);
    EXPECT_EQ(map.At({1, 2}), "b");
    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_THROW(map.At({1, 2}), std::out_of_range);
    map.Add({1, 2}, "new");
    EXPECT_EQ(map.At({1, 2}), "new");
}

} // namespace
