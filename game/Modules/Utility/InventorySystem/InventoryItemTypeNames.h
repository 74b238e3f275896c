#pragma once

#include "Modules/Utility/InventorySystem/InventoryItemType.h"
#include "engine/Core/EnumNames.h"

// Written by EnumUpdater together with InventoryItemType.h: change the data asset, not this file.
template <>
struct Engine::EnumNames<Modules::Utility::InventorySystem::InventoryItemType> {
    using InventoryItemType = Modules::Utility::InventorySystem::InventoryItemType;
    static constexpr std::string_view typeName = "InventoryItemType";
    static constexpr std::array<EnumName<InventoryItemType>, 1> names{{
        {"test", InventoryItemType::test},
    }};
};
