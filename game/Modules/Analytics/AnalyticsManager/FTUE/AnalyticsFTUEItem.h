#pragma once

#include <cstdint>
#include <string>

namespace Modules::Analytics::AnalyticsManager::FTUE {

// One onboarding step: the name it is reported under and its place in the onboarding.
struct AnalyticsFTUEItem {
    std::string Name;
    int32_t Index = 0;

    bool operator==(const AnalyticsFTUEItem&) const = default;
};

} // namespace Modules::Analytics::AnalyticsManager::FTUE
