#pragma once

#include "Modules/Utility/InventorySystem/AnalyticsMappingEnum.h"

#include <cstdint>

namespace Modules::Utility::InventorySystem {

// The caps of the analytics slots.
struct AnalyticsMappingEnumExtensions {
    // The first and last slot that is reported; none is not.
    static constexpr AnalyticsMappingEnum FIRST_SLOT = AnalyticsMappingEnum::currency_1;
    static constexpr AnalyticsMappingEnum LAST_SLOT = AnalyticsMappingEnum::x2_multiplier;

    // The highest count a slot reports; 0 for none and any value outside the slots.
    static int32_t GetLimitForType(AnalyticsMappingEnum type);
};

} // namespace Modules::Utility::InventorySystem
