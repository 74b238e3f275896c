#pragma once

#include "Modules/Utility/InventorySystem/InventoryDataItem.h"
#include "Modules/Utility/InventorySystem/InventoryItemType.h"
#include "Modules/Utility/InventorySystem/RewardData.h"
#include "Modules/Utility/Parameters/ParameterMap.h"
#include "engine/Core/Event.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Modules::Utility::InventorySystem {

// The player's counts of inventory items, stored per type. Gains and spends are reported as analytics
// events; trackers hear every change, less the part of a gain held back ("delayed") until released.
// The item types come from the "InventoryData" asset, read on first use. Amounts saturate at the 32-bit
// range. A type with no data item at its position throws std::out_of_range. Main thread only.
class InventoryHelper {
public:
    using Tracker = std::function<void(int32_t shownAmount)>;

    // The asset's items; a missing asset logs an error and gives none.
    static const std::vector<InventoryDataItem>& Items();
    static const InventoryDataItem& GetDataItem(InventoryItemType type);
    static int32_t GetDefaultValue(InventoryItemType type);

    static int32_t GetInventoryItem(InventoryItemType type);
    static bool HasEnoughAmount(InventoryItemType type, int32_t amount);
    // Stores amount, then tells the trackers.
    static void SetInventoryItem(InventoryItemType type, int32_t amount);
    // Lowers the stored amount, never below 0, then tells the trackers.
    static void DecreaseInventoryItem(InventoryItemType type, int32_t amount);
    // Adds the reward and reports it; a delayed gain is held back from the trackers.
    static void AddInventoryItem(const RewardData& rewardData, const std::string& source,
                                 const std::string& custom = "", bool delayed = false);
    // Adds every reward in order and reports them all in one event.
    static void AddInventoryItems(std::span<const RewardData> rewardDatas, const std::string& source,
                                  const std::string& custom = "", bool delayed = false);
    // Spends and reports when at least amount is held; otherwise changes and sends nothing.
    static bool TrySpendItem(InventoryItemType type, int32_t amount, const std::string& source,
                             const std::string& custom = "");
    // Releases up to amount of what is held back, then tells the trackers.
    static void ReduceDelayed(InventoryItemType type, int32_t amount);

    // Calls callback at once with the shown amount; the id removes it again.
    static Engine::ListenerId RegisterTracker(InventoryItemType type, Tracker callback);
    // An id that is not registered changes nothing.
    static void RemoveTracker(InventoryItemType type, Engine::ListenerId id);
    // Tells the type's trackers the stored amount, less what is held back when delay is set.
    static void TriggerTracker(InventoryItemType type, bool delay = true);

    // Start-up hook: every event sent through the analytics manager carries the counts.
    static void Init();
    // Sets "inventory_counts", replacing a value already there.
    static void AddCountsToAnyEvent(Modules::Utility::Parameters::ParameterMap& parameters);
    // Per analytics slot in ascending order, the capped amount of the first item mapped to it, else 0;
    // joined by ",".
    static std::string GetInventoryCounts();
    static void SendInventoryGain(const std::string& gainString, const std::string& rewardSource,
                                  const std::string& custom);
    // The amount text goes under "gain_amount" here too.
    static void SendInventorySpend(const std::string& spendString, const std::string& rewardSource,
                                   const std::string& custom);

    // Called once a second: each timed item's seconds left count down to 0.
    static void OnSecondPass();

    static void Reset() { _state.reset(); }

private:
    // The type tables, built once from the asset.
    struct State {
        std::vector<InventoryDataItem> items;
        std::vector<InventoryItemType> timedItems;
        // Indexed by type number.
        std::vector<int32_t> delayedItems;
        std::vector<Engine::Event<int32_t>> events;
    };

    static State& GetState();
    // Stores the gain and holds a delayed one back; neither reports nor tells the trackers.
    static void Gain(const RewardData& rewardData, bool delayed);
    // The capped amount of the first item mapped to the slot; 0 when none is.
    static int32_t SlotCount(AnalyticsMappingEnum slot);
    static void SendInventoryEvent(const char* eventName, const std::string& amountText,
                                   const std::string& source, const std::string& custom);

    static inline std::optional<State> _state;
};

} // namespace Modules::Utility::InventorySystem
