/*
 * Tests the inventory as a whole: amounts start at the asset's defaults, change through gains,
 * spends and passing seconds, and are passed on in two ways. Trackers are told the amount of one
 * item, and analytics events carry a text with the counts of all slots. The helper's state is
 * static, so a test that needs other items replaces the asset, resets the tables and deletes the
 * stored amounts before it acts.
 */
#include "Modules/Utility/InventorySystem/InventoryHelper.h"

#include "InventoryAssetFolder.h"
#include "Modules/Analytics/AnalyticsManager/AnalyticsManager.h"
#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/Utility/YarvID/YarvIdHelper.h"
#include "engine/Storage/PlayerPrefs.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"
#include "support/RecordingAnalyticsPlatform.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using Modules::Analytics::AnalyticsManager::AnalyticsManager;
using Modules::Utility::InventorySystem::InventoryHelper;
using Modules::Utility::InventorySystem::InventoryItemType;
using Modules::Utility::InventorySystem::RewardData;
using Modules::Utility::Parameters::ParameterMap;
using Modules::Utility::Parameters::ParameterValue;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
constexpr InventoryItemType TEST = InventoryItemType::test;
} // namespace

class InventoryHelperTest : public GameTest {
protected:
    InventoryHelperTest() {
        Modules::Analytics::Core::Analytics::AddPlatform(platform);
        InventoryHelper::Init();
    }

    // Replaces the asset by the given items and forgets the tables and amounts of the last one.
    void UseItems(const std::string& items) {
        // emplace destroys the previous folder before it builds the new one, so two never overlap.
        assets.emplace("[" + items + "]");
        // Reset drops the tables and DeleteAll the saved amounts. Without the second, an amount
        // from an earlier case would hide the new default.
        InventoryHelper::Reset();
        Engine::PlayerPrefs::DeleteAll();
    }
    void UseTest(int defaultValue, bool isTimed = false, const std::string& mappingEnum = "none") {
        UseItems(InventoryAssetFolder::Item("test", defaultValue, isTimed, mappingEnum));
    }
    // Records every amount the tracker of `test` is told.
    void Track() {
        // Registering already reports the current amount, so `told` begins with the value held at
        // that moment.
        InventoryHelper::RegisterTracker(TEST, [this](int32_t amount) { told.push_back(amount); });
    }

    // The seventeen slot counts, 0 but where given.
    static std::string Counts(std::map<int, int> slots) {
        std::string text;
        // Slot 0 stands for no mapping and has no place in the text.
        for (int slot = 1; slot <= 17; ++slot)
            text += (slot > 1 ? "," : "") + std::to_string(slots[slot]);
        return text;
    }
    // The parameters of an inventory event as the core receives them.
    static ParameterMap EventParameters(const std::string& counts, const std::string& amount,
                                        const std::string& source, const std::string& custom) {
        return {{"inventory_counts", counts},
                {"gain_amount", amount},
                {"source", source},
                {"custom", custom},
                {"user_id", Modules::Utility::YarvID::YarvIdHelper::GetID()}};
    }
    const RecordingAnalyticsPlatform::Event& OnlyEvent() const {
        // A failed check does not end the test here; at(0) then throws if there was no event at
        // all.
        EXPECT_EQ(platform->events.size(), 1u);
        return platform->events.at(0);
    }

    std::optional<InventoryAssetFolder> assets;
    std::vector<int32_t> told;
    std::shared_ptr<RecordingAnalyticsPlatform> platform = std::make_shared<RecordingAnalyticsPlatform>();
};

TEST_F(InventoryHelperTest, EveryEventThroughTheManagerCarriesTheCountsOnce) {
    AnalyticsManager::SendEvent("level_start");
    // Written out in full once, so the format is checked independently of the Counts helper.
    EXPECT_EQ(OnlyEvent().parameters.At("inventory_counts"),
              ParameterValue(std::string("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0")));

    // The caller's own map is changed through the pointer, and the stale entry is overwritten
    // instead of kept or doubled.
    ParameterMap parameters{{"inventory_counts", std::string("stale")}};
    AnalyticsManager::SendEvent("level_fail", &parameters);
    EXPECT_EQ(parameters.At("inventory_counts"), ParameterValue(Counts({})));
}

TEST_F(InventoryHelperTest, EachSlotReportsItsFirstItemUpToItsCap) {
    const struct {
        std::string items;
        // Deliberately beyond some caps: 25 is reported as 9 in slot 14, and 10000 as 9999 in slot
        // 8. Where two items share slot 17, the first in the asset counts, so the result is 3 and
        // neither 8 nor the sum 11.
        int32_t held; // of test
        std::map<int, int> slots;
    } cases[] = {
        {InventoryAssetFolder::Item("test", 0, false, "no_ads"), 25, {{14, 9}}},
        {InventoryAssetFolder::Item("test", 0, false, "currency_1"), 5, {{1, 5}}},
        {InventoryAssetFolder::Item("test", 0, false, "booster_5"), 10000, {{8, 9999}}},
        {InventoryAssetFolder::Item("test", 0, false, "none"), 25, {}},
        {InventoryAssetFolder::Item("test", 0, false, "x2_multiplier") + "," +
             InventoryAssetFolder::Item("other", 8, false, "x2_multiplier"),
         3,
         {{17, 3}}},
    };
    for (const auto& c : cases) {
        UseItems(c.items);
        InventoryHelper::SetInventoryItem(TEST, c.held);
        EXPECT_EQ(InventoryHelper::GetInventoryCounts(), Counts(c.slots)) << c.items;
    }
}

TEST_F(InventoryHelperTest, AGainIsStoredThenReportedWithTheAmountHeldAfterIt) {
    UseTest(2, false, "currency_1");
    Track();
    InventoryHelper::AddInventoryItem(RewardData(TEST, 5), "shop", "daily");

    EXPECT_EQ(InventoryHelper::GetInventoryItem(TEST), 7);
    EXPECT_EQ(OnlyEvent().name, "inventory_gain");
    // Both the count and gain_amount are 7, the default 2 plus the gained 5. The new amount
    // therefore has to be stored before the event is built.
    EXPECT_EQ(OnlyEvent().parameters, EventParameters(Counts({{1, 7}}), "7", "shop", "daily"));
    // 2 comes from registering, 7 from the gain.
    EXPECT_THAT(told, ElementsAre(2, 7));
}

TEST_F(InventoryHelperTest, ASpendSucceedsUpToExactlyTheAmountHeld) {
    const struct {
        int32_t spend;
        bool spent;
        int32_t left;
    } cases[] = {{7, true, 0}, {8, false, 7}};
    for (const auto& c : cases) {
        UseTest(7, false, "currency_1");
        // The platform lives for the whole test, so the last case's event has to go before the
        // next is counted.
        platform->events.clear();

        EXPECT_EQ(InventoryHelper::TrySpendItem(TEST, c.spend, "level"), c.spent) << c.spend;
        EXPECT_EQ(InventoryHelper::GetInventoryItem(TEST), c.left) << c.spend;
        if (!c.spent) {
            EXPECT_THAT(platform->events, IsEmpty());
            continue;
        }
        EXPECT_EQ(OnlyEvent().name, "inventory_spend");
        // A spend uses the same keys as a gain, so gain_amount holds the 0 that is left and not
        // the 7 spent.
        EXPECT_EQ(OnlyEvent().parameters, EventParameters(Counts({{1, 0}}), "0", "level", ""));
    }
}

TEST_F(InventoryHelperTest, ChangesReachTheTrackersAndStayInRange) {
    UseTest(0);
    Track();
    InventoryHelper::SetInventoryItem(TEST, 3);
    // 3 - 5 would be -2; the amount stops at 0.
    InventoryHelper::DecreaseInventoryItem(TEST, 5);
    InventoryHelper::SetInventoryItem(TEST, std::numeric_limits<int32_t>::max());
    // Adding to the largest int32_t stays there instead of overflowing, and the tracker is told
    // again although the amount is unchanged.
    InventoryHelper::AddInventoryItem(RewardData(TEST, 1), "shop");

    EXPECT_THAT(
        told, ElementsAre(0, 3, 0, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()));
}

TEST_F(InventoryHelperTest, ADelayedGainIsHeldBackFromTheTrackersUntilReleased) {
    UseTest(10);
    Track();
    // The full 15 are stored at once, but the tracker hears 15 - 5 = 10, the amount without the
    // part held back.
    InventoryHelper::AddInventoryItem(RewardData(TEST, 5), "chest", "", true);
    EXPECT_EQ(InventoryHelper::GetInventoryItem(TEST), 15);
    InventoryHelper::ReduceDelayed(TEST, 5);
    // Nothing is held back any more, so releasing more changes nothing.
    InventoryHelper::ReduceDelayed(TEST, 5);

    // The first release gives 15. The second tells the tracker 15 again, not 20, as the part held
    // back does not fall below zero.
    EXPECT_THAT(told, ElementsAre(10, 10, 15, 15));
}

TEST_F(InventoryHelperTest, SeveralRewardsAreReportedInOneEvent) {
    UseTest(0);
    Track();
    const RewardData rewards[] = {{TEST, 2}, {TEST, 3}};
    InventoryHelper::AddInventoryItems(rewards, "level", "3");

    EXPECT_EQ(OnlyEvent().name, "inventory_gain");
    EXPECT_EQ(OnlyEvent().parameters, EventParameters(Counts({}), "5", "level", "3"));
    // The trackers hear each reward by itself, 0 + 2 and then 2 + 3, although a single event goes
    // out.
    EXPECT_THAT(told, ElementsAre(0, 2, 5));
}

TEST_F(InventoryHelperTest, ARemovedTrackerHearsNothingMore) {
    UseTest(1);
    std::vector<int32_t> removedTold;
    const auto removed =
        InventoryHelper::RegisterTracker(TEST, [&](int32_t amount) { removedTold.push_back(amount); });
    Track();
    InventoryHelper::RemoveTracker(TEST, removed);
    // An unknown id is ignored and leaves the remaining tracker in place.
    InventoryHelper::RemoveTracker(TEST, Engine::ListenerId{999});
    InventoryHelper::SetInventoryItem(TEST, 4);

    // The 1 dates from registering; the change to 4 no longer arrives.
    EXPECT_THAT(removedTold, ElementsAre(1));
    EXPECT_THAT(told, ElementsAre(1, 4));
}

TEST_F(InventoryHelperTest, ATimedItemCountsItsSecondsLeftDownToZero) {
    UseTest(0, true);
    Track();
    InventoryHelper::AddInventoryItem(RewardData(TEST, 3), "shop");
    for (int second = 0; second < 4; ++second)
        InventoryHelper::OnSecondPass();
    // Four seconds pass but three are reported: at 0 the countdown stops and the tracker is not
    // called again.
    EXPECT_THAT(told, ElementsAre(0, 3, 2, 1, 0));

    // Below zero nothing is left to add to.
    InventoryHelper::SetInventoryItem(TEST, -5);
    InventoryHelper::AddInventoryItem(RewardData(TEST, 2), "shop");
    // The gain counts from 0 and not from -5, which would have left -3.
    EXPECT_EQ(InventoryHelper::GetInventoryItem(TEST), 2);

    // An untimed item is not touched by the passing of a second.
    UseTest(3, false);
    InventoryHelper::OnSecondPass();
    EXPECT_EQ(InventoryHelper::GetInventoryItem(TEST), 3);
}

TEST_F(InventoryHelperTest, BrokenDataFailsWhereItIsNeeded) {
    // Two items share a name. The setup accepts this, and the error comes once the counts need the
    // tables.
    UseItems(InventoryAssetFolder::Item("test", 0) + "," + InventoryAssetFolder::Item("test", 1));
    EXPECT_THROW(InventoryHelper::GetInventoryCounts(), std::invalid_argument);

    UseTest(0);
    // The asset lists `test` alone, so number 1 is a valid enum value without an item behind it.
    const auto unlisted = static_cast<InventoryItemType>(1);
    EXPECT_THROW(InventoryHelper::GetDefaultValue(unlisted), std::out_of_range);
    EXPECT_THROW(InventoryHelper::RegisterTracker(unlisted, [](int32_t) {}), std::out_of_range);
    EXPECT_THROW(InventoryHelper::ReduceDelayed(unlisted, 1), std::out_of_range);
}

TEST_F(InventoryHelperTest, AMissingAssetIsLoggedAndTheCountsStillGoOut) {
    const auto log = LogCapture::Install();
    TempDir empty;
    // An empty folder holds no inventory asset, so loading has to fail.
    Engine::Resources::SetBaseFolder(empty.Path());
    AnalyticsManager::SendEvent("level_start");

    // The event is not lost: its counts fall back to zero in all slots, and the failure is logged
    // once.
    EXPECT_EQ(OnlyEvent().parameters.At("inventory_counts"), ParameterValue(Counts({})));
    EXPECT_EQ(log->Count(Engine::LogType::Error), 1u);
    // Asking for one item has no such fallback, because without the asset there is no default to
    // return.
    EXPECT_THROW(InventoryHelper::GetInventoryItem(TEST), std::out_of_range);
}
