/*
 * Finds a step's asset entry by comparing names, so neither the asset's order nor the enumerators'
 * numeric values affect the match.
 */
#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEHelper.h"

#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUETypeNames.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Modules::Analytics::AnalyticsManager::FTUE {

AnalyticsFTUEItem AnalyticsFTUEHelper::Get(AnalyticsFTUEType type) {
    // If Load throws, the cache stays empty and the next call loads again.
    if (!_dataCache)
        _dataCache = AnalyticsFTUEData::Load();
    const std::string name = Engine::EnumToString(type);
    const auto& items = _dataCache->Items;
    auto found = std::find_if(items.begin(), items.end(),
                              [&](const AnalyticsFTUEItem& item) { return item.Name == name; });
    if (found == items.end())
        throw std::out_of_range("No FTUE step named \"" + name + "\" in " + AnalyticsFTUEData::ASSET_NAME);
    // Returned as a copy, which stays valid after Reset.
    return *found;
}

} // namespace Modules::Analytics::AnalyticsManager::FTUE
