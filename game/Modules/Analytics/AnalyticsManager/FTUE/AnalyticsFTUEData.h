#pragma once

#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEItem.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Modules::Analytics::AnalyticsManager::FTUE {

// The data asset that lists the onboarding steps; AnalyticsFTUEType is generated from it.
class AnalyticsFTUEData {
public:
    static constexpr const char* ASSET_NAME = "AnalyticsFTUEData";
    static constexpr const char* ENUM_PATH = "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEType";

    // Throws std::runtime_error when the asset is missing or an item lacks its Name or Index.
    static AnalyticsFTUEData Load();
    static AnalyticsFTUEData FromJson(const nlohmann::ordered_json& asset);

    // Orders Items by Index; equal indexes keep their order.
    void Sort();
    // The step names in Index order, as the generated enumeration lists them.
    std::vector<std::string> NamesByIndex() const;

    // Authoring action: orders Items by Index (equal indexes keep their order) and rewrites
    // AnalyticsFTUEType in the project folder with the names in that order.
    void SortAndSave();

    std::vector<AnalyticsFTUEItem> Items;
};

} // namespace Modules::Analytics::AnalyticsManager::FTUE
