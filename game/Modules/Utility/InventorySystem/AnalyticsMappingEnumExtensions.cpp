/*
 * Gives the cap for each analytics slot, used to cut a large holding before it is reported: 12000
 * of booster_1 goes out as 9999.
 */
#include "Modules/Utility/InventorySystem/AnalyticsMappingEnumExtensions.h"

namespace Modules::Utility::InventorySystem {

int32_t AnalyticsMappingEnumExtensions::GetLimitForType(AnalyticsMappingEnum type) {
    using enum AnalyticsMappingEnum;
    switch (type) {
    case currency_1:
    case currency_2:
    case currency_3:
        return 9999999;
    case booster_1:
    case booster_2:
    case booster_3:
    case booster_4:
    case booster_5:
        return 9999;
    case free_booster_1:
    case free_booster_2:
    case free_booster_3:
    case free_booster_4:
    case free_booster_5:
    case x2_multiplier:
        return 99999;
    case no_ads:
        return 9;
    case wheel_of_luck_ticket:
    case skip_ad_ticket:
        return 999;
    // With no default label a compiler can warn about a slot that has no case; none and unknown
    // numbers reach the 0 below.
    case none:
        break;
    }
    return 0;
}

} // namespace Modules::Utility::InventorySystem
