/*
 * Checks the highest amount reported for each analytics slot, addressed by raw number.
 */
#include "Modules/Utility/InventorySystem/AnalyticsMappingEnumExtensions.h"

#include <gtest/gtest.h>

using Modules::Utility::InventorySystem::AnalyticsMappingEnum;
using Modules::Utility::InventorySystem::AnalyticsMappingEnumExtensions;

TEST(AnalyticsMappingEnumExtensionsTest, EachSlotHasItsCapAndEverythingElseZero) {
    const struct {
        // 0, 18 and -1 have no cap of their own; they give 0 instead of an error, so nothing is
        // reported for them.
        int32_t slot;
        int32_t cap;
    } cases[] = {
        {0, 0},    {1, 9999999}, {2, 9999999}, {3, 9999999}, {4, 9999},   {5, 9999},   {6, 9999},
        {7, 9999}, {8, 9999},    {9, 99999},   {10, 99999},  {11, 99999}, {12, 99999}, {13, 99999},
        {14, 9},   {15, 999},    {16, 999},    {17, 99999},  {18, 0},     {-1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnalyticsMappingEnumExtensions::GetLimitForType(static_cast<AnalyticsMappingEnum>(c.slot)),
                  c.cap)
            << "slot " << c.slot;
}
