#pragma once

namespace Modules::Utility::InventorySystem {

// The parameter keys of the inventory's analytics events.
struct AnalyticsKeys {
    // Carried by every event sent through the analytics manager.
    static constexpr const char* INVENTORY_COUNTS = "inventory_counts";
    // The amount text of a gain, and of a spend as well.
    static constexpr const char* GAIN_AMOUNT = "gain_amount";
    static constexpr const char* SOURCE = "source";
    static constexpr const char* CUSTOM = "custom";
};

} // namespace Modules::Utility::InventorySystem
