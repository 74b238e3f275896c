#pragma once

#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEData.h"
#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEType.h"

#include <optional>

namespace Modules::Analytics::AnalyticsManager::FTUE {

// Looks onboarding steps up by their enumerated type; the asset is loaded on first use and kept.
class AnalyticsFTUEHelper {
public:
    // The first item whose Name is type's member name (a value without one: its decimal digits); throws
    // std::out_of_range when no item has that name.
    static AnalyticsFTUEItem Get(AnalyticsFTUEType type);

    static void Reset() { _dataCache.reset(); }

private:
    static inline std::optional<AnalyticsFTUEData> _dataCache;
};

} // namespace Modules::Analytics::AnalyticsManager::FTUE
