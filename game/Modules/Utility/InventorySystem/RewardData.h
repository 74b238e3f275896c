#pragma once

#include "Modules/Utility/InventorySystem/InventoryItemType.h"

namespace Modules::Utility::InventorySystem {

// An amount of one inventory item type, such as a level's reward.
struct RewardData {
    RewardData(InventoryItemType type, int amount) : Type(type), Amount(amount) {}

    InventoryItemType Type;
    int Amount;

    bool operator==(const RewardData&) const = default;
};

} // namespace Modules::Utility::InventorySystem
