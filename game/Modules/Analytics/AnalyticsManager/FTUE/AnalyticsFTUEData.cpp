/*
 * Turns the onboarding asset into a list of steps and, when authoring, regenerates the enumeration
 * from it. Loading keeps the asset's own order; sorting happens only in Sort and in the two
 * methods that call it.
 */
#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEData.h"

#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUETypeNames.h"
#include "Modules/FrameworkUtility/Utils/EnumUpdater.h"
#include "engine/Storage/Json.h"
#include "engine/Storage/Resources.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Modules::Analytics::AnalyticsManager::FTUE {

AnalyticsFTUEData AnalyticsFTUEData::Load() {
    return FromJson(Engine::Resources::LoadJson(ASSET_NAME));
}

AnalyticsFTUEData AnalyticsFTUEData::FromJson(const nlohmann::ordered_json& asset) {
    const auto& items = Engine::Json::Member(asset, "Items");
    if (!items.is_array())
        throw std::runtime_error(std::string("The \"Items\" of ") + ASSET_NAME + " is not a list");
    AnalyticsFTUEData data;
    for (const auto& item : items)
        data.Items.push_back({Engine::Json::Member(item, "Name").get<std::string>(),
                              Engine::Json::Member(item, "Index").get<int32_t>()});
    return data;
}

void AnalyticsFTUEData::Sort() {
    // Stability settles ties: a, b, c with indexes 2, 1, 1 become b, c, a.
    std::stable_sort(Items.begin(), Items.end(), [](const AnalyticsFTUEItem& a, const AnalyticsFTUEItem& b) {
        return a.Index < b.Index;
    });
}

std::vector<std::string> AnalyticsFTUEData::NamesByIndex() const {
    // Sorts a copy, so this const method leaves Items as they were.
    AnalyticsFTUEData sorted = *this;
    sorted.Sort();
    std::vector<std::string> names;
    for (const AnalyticsFTUEItem& item : sorted.Items)
        names.push_back(item.Name);
    return names;
}

void AnalyticsFTUEData::SortAndSave() {
    Sort();
    // Only the names are passed on, so gaps between indexes are lost and just the order survives.
    Modules::FrameworkUtility::Utils::EnumUpdater::Update<AnalyticsFTUEType>(ENUM_PATH, NamesByIndex());
}

} // namespace Modules::Analytics::AnalyticsManager::FTUE
