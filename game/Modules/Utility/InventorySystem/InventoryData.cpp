/*
 * Reads the list of item types from the data asset and, in the other direction, writes the item
 * names out as the InventoryItemType enum. List order matters both ways, because an item's
 * position is its type number.
 */
#include "Modules/Utility/InventorySystem/InventoryData.h"

#include "Modules/FrameworkUtility/Utils/EnumUpdater.h"
#include "Modules/Utility/InventorySystem/InventoryItemTypeNames.h"
#include "engine/Storage/Json.h"
#include "engine/Storage/Resources.h"

#include <stdexcept>
#include <string>

namespace Modules::Utility::InventorySystem {
namespace {

using Engine::Json::Member;

// The values fill InventoryDataItem by position, so their order must match its field order.
InventoryDataItem ReadItem(const nlohmann::ordered_json& item) {
    return {
        Member(item, "name").get<std::string>(),
        Member(item, "defaultValue").get<int32_t>(),
        Member(item, "isTimed").get<bool>(),
        Engine::Json::ReadEnum<AnalyticsMappingEnum>(Member(item, "mappingEnum")),
        Member(item, "isRestorable").get<bool>(),
    };
}

} // namespace

InventoryData InventoryData::Load() {
    const auto asset = Engine::Resources::LoadJson(ASSET_NAME);
    const auto& items = Member(asset, "Items");
    // Checked here because a JSON object can be iterated as well, and its values would be taken
    // for items.
    if (!items.is_array())
        throw std::runtime_error(std::string("The \"Items\" of ") + ASSET_NAME + " is not a list");
    InventoryData data;
    for (const auto& item : items)
        data.Items.push_back(ReadItem(item));
    return data;
}

void InventoryData::Save() const {
    std::vector<std::string> names;
    for (const InventoryDataItem& item : Items)
        names.push_back(item.name);
    Modules::FrameworkUtility::Utils::EnumUpdater::Update<InventoryItemType>(ENUM_PATH, names);
}

} // namespace Modules::Utility::InventorySystem
