#pragma once

#include "Modules/FrameworkUtility/Utils/EnumUpdater.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace EnumGen {

// The game's generated enumerations, each rebuilt from the data asset that lists its members.
class EnumSources {
public:
    // One enumeration: its path in the project and the files its asset gives.
    struct Enumeration {
        std::string path;
        std::vector<Modules::FrameworkUtility::Utils::EnumUpdater::File> files;
    };

    // ScreenType, InventoryItemType, AnalyticsFTUEType and ABTestType from "ScreenData", "InventoryData",
    // "AnalyticsFTUEData" and "ABTestData"; every name is checked before the first is returned.
    static std::vector<Enumeration> Render();

    // The paths of the enumerations whose files in the project differ from what their assets give.
    static std::vector<std::string> Stale(const std::vector<Enumeration>& enumerations);

    // The Name of every item in Items, in asset order.
    static std::vector<std::string> NamesInOrder(const nlohmann::ordered_json& asset);
    // The same names by ascending Index; items with equal indexes keep their asset order.
    static std::vector<std::string> NamesByIndex(const nlohmann::ordered_json& asset);
};

} // namespace EnumGen
