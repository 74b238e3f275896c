#pragma once

#include "Modules/Utility/InventorySystem/AnalyticsMappingEnum.h"

#include <cstdint>
#include <string>

namespace Modules::Utility::InventorySystem {

// One inventory item type as the data asset describes it; its place in the list is its type number.
struct InventoryDataItem {
    // Unique; names the InventoryItemType member.
    std::string name;
    // Held while nothing is stored.
    int32_t defaultValue = 0;
    // The stored value counts seconds left, lowered once a second.
    bool isTimed = false;
    AnalyticsMappingEnum mappingEnum = AnalyticsMappingEnum::none;
    // Carried in the data; no code reads it.
    bool isRestorable = false;

    bool operator==(const InventoryDataItem&) const = default;
};

} // namespace Modules::Utility::InventorySystem
