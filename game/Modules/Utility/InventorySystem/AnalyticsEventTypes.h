#pragma once

namespace Modules::Utility::InventorySystem {

// The names of the inventory's analytics events.
struct AnalyticsEventTypes {
    static constexpr const char* InventoryGain = "inventory_gain";
    static constexpr const char* InventorySpend = "inventory_spend";
};

} // namespace Modules::Utility::InventorySystem
