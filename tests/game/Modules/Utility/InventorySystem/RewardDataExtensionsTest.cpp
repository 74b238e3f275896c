/*
 * Checks the text shown for rewards: it comes from the amount stored through InventoryPersistence,
 * while a reward contributes only its type. An empty list gives the same "0" as EmptyRewardString.
 */
#include "Modules/Utility/InventorySystem/RewardDataExtensions.h"

#include "Modules/Utility/InventorySystem/InventoryPersistence.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using Modules::Utility::InventorySystem::InventoryItemType;
using Modules::Utility::InventorySystem::InventoryPersistence;
using Modules::Utility::InventorySystem::RewardData;
using Modules::Utility::InventorySystem::RewardDataExtensions;

class RewardDataExtensionsTest : public GameTest {};

TEST_F(RewardDataExtensionsTest, ATypeNamedByARewardShowsTheAmountHeldNotTheRewardsAmount) {
    EXPECT_EQ(RewardDataExtensions::EmptyRewardString(), "0");
    InventoryPersistence::Set(InventoryItemType::test, 7);
    const struct {
        std::vector<RewardData> rewards;
        const char* text;
    } cases[] = {
        {{}, "0"},
        {{{InventoryItemType::test, 2}}, "7"},
        // Named twice, the type still holds 7, not 14.
        {{{InventoryItemType::test, 2}, {InventoryItemType::test, 5}}, "7"},
    };
    // The stored 7 differs from the reward amounts 2 and 5 and from their sum, so showing or
    // adding those would fail. The list size in the message tells the rows apart.
    for (const auto& c : cases)
        EXPECT_EQ(RewardDataExtensions::AsRewardString(c.rewards), c.text) << c.rewards.size() << " rewards";
    EXPECT_EQ(RewardDataExtensions::AsRewardString(RewardData(InventoryItemType::test, 1)), "7");
}

TEST_F(RewardDataExtensionsTest, ATypeThatIsNoMemberIsAnIndexError) {
    EXPECT_THROW(RewardDataExtensions::AsRewardString(RewardData(static_cast<InventoryItemType>(1), 1)),
                 std::out_of_range);
    // A negative number must fail the same way as one past the last member, so both ends of the
    // range are covered.
    EXPECT_THROW(RewardDataExtensions::AsRewardString(RewardData(static_cast<InventoryItemType>(-1), 1)),
                 std::out_of_range);
}
