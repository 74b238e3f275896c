/*
 * Numbers the analytics slots and gives each one its text name. The inventory counts are gathered
 * by stepping from the first slot's number to the last, so the numbers must run without a gap, and
 * a slot's number is also its place in the reported list.
 */
#pragma once

#include "engine/Core/EnumNames.h"

#include <array>
#include <cstdint>

namespace Modules::Utility::InventorySystem {

// The analytics slot an inventory item type reports its count in; none reports nowhere.
enum class AnalyticsMappingEnum : int32_t {
    // Stays outside the reported range, which starts at 1.
    none = 0,
    currency_1 = 1,
    currency_2 = 2,
    currency_3 = 3,
    booster_1 = 4,
    booster_2 = 5,
    booster_3 = 6,
    booster_4 = 7,
    booster_5 = 8,
    free_booster_1 = 9,
    free_booster_2 = 10,
    free_booster_3 = 11,
    free_booster_4 = 12,
    free_booster_5 = 13,
    no_ads = 14,
    wheel_of_luck_ticket = 15,
    skip_ad_ticket = 16,
    // The reporting loop ends at this slot through LAST_SLOT, so a slot added after it is reported
    // only once LAST_SLOT moves too.
    x2_multiplier = 17,
};

} // namespace Modules::Utility::InventorySystem

// The data asset names slots by these member names.
template <>
struct Engine::EnumNames<Modules::Utility::InventorySystem::AnalyticsMappingEnum> {
    using AnalyticsMappingEnum = Modules::Utility::InventorySystem::AnalyticsMappingEnum;
    // 17 slots plus none. A new slot needs a row here and a larger array size.
    static constexpr std::array<EnumName<AnalyticsMappingEnum>, 18> names{{
        {"none", AnalyticsMappingEnum::none},
        {"currency_1", AnalyticsMappingEnum::currency_1},
        {"currency_2", AnalyticsMappingEnum::currency_2},
        {"currency_3", AnalyticsMappingEnum::currency_3},
        {"booster_1", AnalyticsMappingEnum::booster_1},
        {"booster_2", AnalyticsMappingEnum::booster_2},
        {"booster_3", AnalyticsMappingEnum::booster_3},
        {"booster_4", AnalyticsMappingEnum::booster_4},
        {"booster_5", AnalyticsMappingEnum::booster_5},
        {"free_booster_1", AnalyticsMappingEnum::free_booster_1},
        {"free_booster_2", AnalyticsMappingEnum::free_booster_2},
        {"free_booster_3", AnalyticsMappingEnum::free_booster_3},
        {"free_booster_4", AnalyticsMappingEnum::free_booster_4},
        {"free_booster_5", AnalyticsMappingEnum::free_booster_5},
        {"no_ads", AnalyticsMappingEnum::no_ads},
        {"wheel_of_luck_ticket", AnalyticsMappingEnum::wheel_of_luck_ticket},
        {"skip_ad_ticket", AnalyticsMappingEnum::skip_ad_ticket},
        {"x2_multiplier", AnalyticsMappingEnum::x2_multiplier},
    }};
};
