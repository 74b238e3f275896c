/*
 * Checks how InventoryPersistence combines two sources: an amount stored in PlayerPrefs wins, and
 * otherwise the data item from the inventory assets supplies the default. Reading a default stores
 * nothing.
 */
#include "Modules/Utility/InventorySystem/InventoryPersistence.h"

#include "InventoryAssetFolder.h"
#include "engine/Storage/PlayerPrefs.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Modules::Utility::InventorySystem::InventoryItemType;
using Modules::Utility::InventorySystem::InventoryPersistence;

class InventoryPersistenceTest : public GameTest {};

TEST_F(InventoryPersistenceTest, KeysNameTheMemberOrElseTheNumber) {
    EXPECT_EQ(InventoryPersistence::Key(InventoryItemType::test), "inventory_test");
    EXPECT_EQ(InventoryPersistence::Key(static_cast<InventoryItemType>(3)), "inventory_3");
}

TEST_F(InventoryPersistenceTest, AFreshStoreReadsTheDefaultAndStaysEmptyUntilASet) {
    InventoryAssetFolder assets("[" + InventoryAssetFolder::Item("test", 4) + "]");
    EXPECT_EQ(InventoryPersistence::Get(InventoryItemType::test), 4);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("inventory_test"));

    InventoryPersistence::Set(InventoryItemType::test, 0);
    // The fallback of -1 tells a stored 0 from a missing key. The read that follows must then give
    // 0 and not the asset's 4.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("inventory_test", -1), 0);
    EXPECT_EQ(InventoryPersistence::Get(InventoryItemType::test), 0);
}

TEST_F(InventoryPersistenceTest, ATypeWithoutADataItemHasNoDefault) {
    // Type 1 has neither a stored amount nor a data item here, so the read throws instead of
    // passing off 0 as an amount.
    EXPECT_THROW(InventoryPersistence::Get(static_cast<InventoryItemType>(1)), std::out_of_range);
}
