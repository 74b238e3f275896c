/*
 * Looks steps up by name through AnalyticsFTUEHelper, which loads the asset at the first lookup
 * and answers later ones from memory.
 */
#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEHelper.h"

#include "FTUEAssetFolder.h"
#include "support/GameTest.h"

#include <stdexcept>

using Modules::Analytics::AnalyticsManager::FTUE::AnalyticsFTUEHelper;
using Modules::Analytics::AnalyticsManager::FTUE::AnalyticsFTUEItem;
using Modules::Analytics::AnalyticsManager::FTUE::AnalyticsFTUEType;

class AnalyticsFTUEHelperTest : public GameTest {
protected:
    // Steps named by values without a member name, which read as their digits.
    static AnalyticsFTUEType Step(int value) { return static_cast<AnalyticsFTUEType>(value); }
};

TEST_F(AnalyticsFTUEHelperTest, TheFirstItemWithTheNameWinsAndTheAssetIsReadOnce) {
    FTUEAssetFolder assets(
        R"([{"Name": "5", "Index": 2}, {"Name": "7", "Index": 4}, {"Name": "7", "Index": 9}])");
    // Two items are called "7", with indexes 4 and 9; the earlier one is returned.
    EXPECT_EQ(AnalyticsFTUEHelper::Get(Step(7)), (AnalyticsFTUEItem{"7", 4}));

    // The file now holds other data, yet the old answers stand: 7 still gives 4, and 5 is found
    // although the new asset lacks it.
    assets.Write(R"([{"Name": "7", "Index": 1}])");
    EXPECT_EQ(AnalyticsFTUEHelper::Get(Step(7)), (AnalyticsFTUEItem{"7", 4}));
    EXPECT_EQ(AnalyticsFTUEHelper::Get(Step(5)), (AnalyticsFTUEItem{"5", 2}));
    EXPECT_THROW(AnalyticsFTUEHelper::Get(Step(6)), std::out_of_range);
}
