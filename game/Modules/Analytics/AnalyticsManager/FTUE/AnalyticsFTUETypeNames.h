#pragma once

#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEType.h"
#include "engine/Core/EnumNames.h"

// Written by EnumUpdater together with AnalyticsFTUEType.h: change the data asset, not this file.
template <>
struct Engine::EnumNames<Modules::Analytics::AnalyticsManager::FTUE::AnalyticsFTUEType> {
    using AnalyticsFTUEType = Modules::Analytics::AnalyticsManager::FTUE::AnalyticsFTUEType;
    static constexpr std::string_view typeName = "AnalyticsFTUEType";
    static constexpr std::array<EnumName<AnalyticsFTUEType>, 3> names{{
        {"FirstTap", AnalyticsFTUEType::FirstTap},
        {"FirstMatch", AnalyticsFTUEType::FirstMatch},
        {"FirstStageWon", AnalyticsFTUEType::FirstStageWon},
    }};
};
