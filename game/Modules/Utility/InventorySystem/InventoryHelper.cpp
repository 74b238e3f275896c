/*
 * Changes and reports the player's item amounts. The amounts live in InventoryPersistence; the
 * shared state, built from the data asset on first use, holds tables indexed by an item type's
 * number. A change is written to the store first and then announced to the type's trackers, so
 * they are told the new amount. A delayed gain is stored at once, but its amount is also noted so
 * that it can be held back from trackers until ReduceDelayed releases it. Gains and spends also go
 * to analytics along with the current counts.
 */
#include "Modules/Utility/InventorySystem/InventoryHelper.h"

#include "Modules/Analytics/AnalyticsManager/AnalyticsManager.h"
#include "Modules/Utility/InventorySystem/AnalyticsEventTypes.h"
#include "Modules/Utility/InventorySystem/AnalyticsKeys.h"
#include "Modules/Utility/InventorySystem/AnalyticsMappingEnumExtensions.h"
#include "Modules/Utility/InventorySystem/InventoryData.h"
#include "Modules/Utility/InventorySystem/InventoryPersistence.h"
#include "Modules/Utility/InventorySystem/RewardDataExtensions.h"
#include "engine/Core/Log.h"
#include "engine/Storage/Resources.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

namespace Modules::Utility::InventorySystem {
namespace {

using Modules::Utility::Parameters::ParameterMap;

// Amounts are 32-bit in the store; sums and differences are taken in 64 bits and kept in range.
int32_t Saturated(int64_t value) {
    // Clamped before the cast: 2147483647 + 1 stays 2147483647 instead of wrapping to a negative
    // amount.
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t NotBelowZero(int64_t value) {
    return Saturated(std::max<int64_t>(value, 0));
}

std::vector<InventoryDataItem> LoadItems() {
    // Every analytics event carries the counts, so a missing asset must not stop them all.
    if (!Engine::Resources::Exists(InventoryData::ASSET_NAME)) {
        Engine::LogError(std::string("The inventory asset ") + InventoryData::ASSET_NAME +
                         " is missing; no inventory item type exists");
        // The empty list is kept in the state like a loaded one, so the asset is not looked for
        // again while that state lasts, and Position rejects every type.
        return {};
    }
    return InventoryData::Load().Items;
}

void RequireUniqueNames(const std::vector<InventoryDataItem>& items) {
    std::set<std::string> names;
    for (const InventoryDataItem& item : items)
        if (!names.insert(item.name).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        item.name);
}

// The type's position in the data items, which every per-type table shares.
size_t Position(InventoryItemType type, size_t itemCount) {
    const auto number = static_cast<int64_t>(type);
    // Compared as signed 64-bit numbers, so a negative type is caught and not turned into a huge
    // index. With 5 items, 0 to 4 pass and 5 throws.
    if (number < 0 || number >= static_cast<int64_t>(itemCount))
        throw std::out_of_range(
            fmt::format("No inventory data item at position {} of {}", number, itemCount));
    return static_cast<size_t>(number);
}

} // namespace

InventoryHelper::State& InventoryHelper::GetState() {
    if (_state)
        return *_state;
    // Built in a local and stored only when complete. If loading or the name check throws, _state
    // stays empty and the next call tries again.
    State state;
    state.items = LoadItems();
    RequireUniqueNames(state.items);
    for (size_t k = 0; k < state.items.size(); ++k)
        if (state.items[k].isTimed)
            state.timedItems.push_back(static_cast<InventoryItemType>(k));
    // Both tables get the length of items, so one Position check covers an index into any of them.
    state.delayedItems.assign(state.items.size(), 0);
    state.events.resize(state.items.size());
    return _state.emplace(std::move(state));
}

const std::vector<InventoryDataItem>& InventoryHelper::Items() {
    return GetState().items;
}

const InventoryDataItem& InventoryHelper::GetDataItem(InventoryItemType type) {
    const auto& items = Items();
    return items[Position(type, items.size())];
}

int32_t InventoryHelper::GetDefaultValue(InventoryItemType type) {
    return GetDataItem(type).defaultValue;
}

int32_t InventoryHelper::GetInventoryItem(InventoryItemType type) {
    return InventoryPersistence::Get(type);
}

bool InventoryHelper::HasEnoughAmount(InventoryItemType type, int32_t amount) {
    return GetInventoryItem(type) >= amount;
}

void InventoryHelper::SetInventoryItem(InventoryItemType type, int32_t amount) {
    // Stored as given, with no floor at zero, unlike DecreaseInventoryItem.
    InventoryPersistence::Set(type, amount);
    TriggerTracker(type);
}

void InventoryHelper::DecreaseInventoryItem(InventoryItemType type, int32_t amount) {
    // Taking 5 from a held 3 stores 0. Callers that must not fall short check first, as
    // TrySpendItem does.
    InventoryPersistence::Set(type, NotBelowZero(int64_t{GetInventoryItem(type)} - amount));
    TriggerTracker(type);
}

void InventoryHelper::Gain(const RewardData& rewardData, bool delayed) {
    // For a timed item with -3 stored, a gain of 60 gives 60, not 57.
    int32_t held = GetInventoryItem(rewardData.Type);
    // A timed item holds its seconds left; a gain adds to what is left, and nothing is left below zero.
    if (GetDataItem(rewardData.Type).isTimed)
        held = std::max(held, 0);
    if (delayed) {
        // With 10 held, a delayed gain of 5 stores 15 and notes 5 here, so a tracker registered
        // now is told 10. Gain itself tells no tracker; its callers do.
        int32_t& heldBack = GetState().delayedItems[Position(rewardData.Type, Items().size())];
        heldBack = Saturated(int64_t{heldBack} + rewardData.Amount);
    }
    InventoryPersistence::Set(rewardData.Type, Saturated(int64_t{held} + rewardData.Amount));
}

void InventoryHelper::AddInventoryItem(const RewardData& rewardData, const std::string& source,
                                       const std::string& custom, bool delayed) {
    Gain(rewardData, delayed);
    // Sent after the store is written, so the counts in the event include this gain, and before
    // the trackers run, which may change amounts again.
    SendInventoryGain(RewardDataExtensions::AsRewardString(rewardData), source, custom);
    TriggerTracker(rewardData.Type);
}

void InventoryHelper::AddInventoryItems(std::span<const RewardData> rewardDatas, const std::string& source,
                                        const std::string& custom, bool delayed) {
    // Each reward is stored and announced in turn, then a single event covers the whole list with
    // counts that include all of it. An empty list still sends that event.
    for (const RewardData& rewardData : rewardDatas) {
        Gain(rewardData, delayed);
        TriggerTracker(rewardData.Type);
    }
    SendInventoryGain(RewardDataExtensions::AsRewardString(rewardDatas), source, custom);
}

bool InventoryHelper::TrySpendItem(InventoryItemType type, int32_t amount, const std::string& source,
                                   const std::string& custom) {
    // A shortfall returns before anything changes: no store write, no tracker call and no event.
    if (!HasEnoughAmount(type, amount))
        return false;
    DecreaseInventoryItem(type, amount);
    // Sent after the decrease, so the counts show what is left.
    SendInventorySpend(RewardDataExtensions::AsRewardString(RewardData(type, amount)), source, custom);
    return true;
}

// Lowers only the held-back part; the stored amount already includes the gain. With 5 held back,
// reducing by 3 leaves 2, and reducing by 9 leaves 0.
void InventoryHelper::ReduceDelayed(InventoryItemType type, int32_t amount) {
    int32_t& heldBack = GetState().delayedItems[Position(type, Items().size())];
    heldBack = NotBelowZero(int64_t{heldBack} - amount);
    TriggerTracker(type);
}

Engine::ListenerId InventoryHelper::RegisterTracker(InventoryItemType type, Tracker callback) {
    State& state = GetState();
    const size_t position = Position(type, state.items.size());
    const Engine::ListenerId id = state.events[position].Subscribe(callback);
    // Only the new tracker is called, so it starts with a current value without waiting for a
    // change. The held-back part is always taken off here, while TriggerTracker does so only when
    // delay is set.
    callback(Saturated(int64_t{GetInventoryItem(type)} - state.delayedItems[position]));
    return id;
}

void InventoryHelper::RemoveTracker(InventoryItemType type, Engine::ListenerId id) {
    State& state = GetState();
    state.events[Position(type, state.items.size())].Unsubscribe(id);
}

void InventoryHelper::TriggerTracker(InventoryItemType type, bool delay) {
    State& state = GetState();
    const size_t position = Position(type, state.items.size());
    const Engine::Event<int32_t>& trackers = state.events[position];
    // Without listeners the store is not read at all.
    if (trackers.Count() == 0)
        return;
    // With 15 stored and 5 held back, trackers are told 10 when delay is set and 15 when it is
    // not.
    const int32_t heldBack = delay ? state.delayedItems[position] : 0;
    trackers.Invoke(Saturated(int64_t{GetInventoryItem(type)} - heldBack));
}

void InventoryHelper::Init() {
    Analytics::AnalyticsManager::AnalyticsManager::GatherAnyEventParameters().Subscribe(&AddCountsToAnyEvent);
}

void InventoryHelper::AddCountsToAnyEvent(ParameterMap& parameters) {
    parameters.Set(AnalyticsKeys::INVENTORY_COUNTS, GetInventoryCounts());
}

// One number for each slot in slot order, zeros included, so a place in the text identifies the
// slot. With 100 in currency_1 and 7 in currency_3 the text starts "100,0,7".
std::string InventoryHelper::GetInventoryCounts() {
    std::vector<int32_t> counts;
    for (auto slot = static_cast<int32_t>(AnalyticsMappingEnumExtensions::FIRST_SLOT);
         slot <= static_cast<int32_t>(AnalyticsMappingEnumExtensions::LAST_SLOT); ++slot)
        counts.push_back(SlotCount(static_cast<AnalyticsMappingEnum>(slot)));
    return fmt::format("{}", fmt::join(counts, ","));
}

int32_t InventoryHelper::SlotCount(AnalyticsMappingEnum slot) {
    const auto& items = Items();
    // The first item mapped to the slot is the one reported; a later item with the same slot is
    // not added to it.
    const auto item = std::find_if(items.begin(), items.end(), [&](const InventoryDataItem& candidate) {
        return candidate.mappingEnum == slot;
    });
    if (item == items.end())
        return 0;
    // The item's index in the list is its type number. The cap below limits only the top, so a
    // negative amount passes through unchanged.
    const auto type = static_cast<InventoryItemType>(item - items.begin());
    return std::min(GetInventoryItem(type), AnalyticsMappingEnumExtensions::GetLimitForType(slot));
}

void InventoryHelper::SendInventoryGain(const std::string& gainString, const std::string& rewardSource,
                                        const std::string& custom) {
    SendInventoryEvent(AnalyticsEventTypes::InventoryGain, gainString, rewardSource, custom);
}

void InventoryHelper::SendInventorySpend(const std::string& spendString, const std::string& rewardSource,
                                         const std::string& custom) {
    SendInventoryEvent(AnalyticsEventTypes::InventorySpend, spendString, rewardSource, custom);
}

void InventoryHelper::SendInventoryEvent(const char* eventName, const std::string& amountText,
                                         const std::string& source, const std::string& custom) {
    // The counts are put in directly, so these events carry them even if Init has not subscribed
    // AddCountsToAnyEvent.
    ParameterMap parameters{
        {AnalyticsKeys::INVENTORY_COUNTS, GetInventoryCounts()},
        {AnalyticsKeys::GAIN_AMOUNT, amountText},
        {AnalyticsKeys::SOURCE, source},
        {AnalyticsKeys::CUSTOM, custom},
    };
    Analytics::AnalyticsManager::AnalyticsManager::SendEvent(eventName, &parameters);
}

void InventoryHelper::OnSecondPass() {
    // A copy: the trackers it tells may run anything, a reset included.
    const std::vector<InventoryItemType> timedItems = GetState().timedItems;
    // Each amount is read just before its turn, since an earlier tracker may have changed it. An
    // amount of 1 drops to 0 and is announced; from then on the item is skipped, so its trackers
    // are not called every second.
    for (InventoryItemType type : timedItems)
        if (GetInventoryItem(type) >= 1)
            DecreaseInventoryItem(type, 1);
}

} // namespace Modules::Utility::InventorySystem
