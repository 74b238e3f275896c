#pragma once

#include "Modules/Utility/InventorySystem/InventoryItemType.h"

#include <cstdint>
#include <string>

namespace Modules::Utility::InventorySystem {

// The stored amount of each inventory item type, one device store key per type.
class InventoryPersistence {
public:
    static constexpr const char* PLAYER_PREFS_START_KEY = "inventory_";

    // The prefix and the type's member name (its number when it has none).
    static std::string Key(InventoryItemType type);
    // The stored amount, else the type's default; reading stores nothing.
    static int32_t Get(InventoryItemType type);
    static void Set(InventoryItemType type, int32_t value);
};

} // namespace Modules::Utility::InventorySystem
