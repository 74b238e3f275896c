#pragma once

#include "Modules/Utility/InventorySystem/InventoryDataItem.h"

#include <vector>

namespace Modules::Utility::InventorySystem {

// The data asset that lists the inventory item types; InventoryItemType is generated from it.
class InventoryData {
public:
    static constexpr const char* ASSET_NAME = "InventoryData";
    static constexpr const char* ENUM_PATH = "Modules/Utility/InventorySystem/InventoryItemType";

    // Throws std::runtime_error when the asset is missing or an item lacks a member, and nlohmann's
    // type error when a member holds the wrong kind of value.
    static InventoryData Load();

    // Authoring action: rewrites InventoryItemType in the project folder with the item names in order.
    void Save() const;

    std::vector<InventoryDataItem> Items;
};

} // namespace Modules::Utility::InventorySystem
