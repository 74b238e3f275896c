/*
 * Builds the amount texts by starting from a row of zeros, one per enum member, and overwriting
 * the positions the rewards name with stored amounts. The amounts come from InventoryPersistence,
 * so a gain or spend must be stored before its text is built.
 */
#include "Modules/Utility/InventorySystem/RewardDataExtensions.h"

#include "Modules/Utility/InventorySystem/InventoryItemTypeNames.h"
#include "Modules/Utility/InventorySystem/InventoryPersistence.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Modules::Utility::InventorySystem {
namespace {

constexpr size_t MEMBER_COUNT = Engine::EnumNames<InventoryItemType>::names.size();

std::vector<int32_t> ZeroPerMember() {
    return std::vector<int32_t>(MEMBER_COUNT, 0);
}

std::string Joined(const std::vector<int32_t>& amounts) {
    return fmt::format("{}", fmt::join(amounts, ","));
}

// A type's number doubles as its position in the row, which holds only while members are numbered
// from 0 without gaps.
size_t MemberPosition(InventoryItemType type) {
    const auto number = static_cast<int64_t>(type);
    if (number < 0 || number >= static_cast<int64_t>(MEMBER_COUNT))
        throw std::out_of_range("The inventory item type " + std::to_string(number) + " is no member of " +
                                std::string(Engine::EnumNames<InventoryItemType>::typeName));
    return static_cast<size_t>(number);
}

} // namespace

std::string RewardDataExtensions::AsRewardString(const RewardData& rewardData) {
    return AsRewardString(std::span<const RewardData>(&rewardData, 1));
}

std::string RewardDataExtensions::AsRewardString(std::span<const RewardData> rewardDatas) {
    std::vector<int32_t> amounts = ZeroPerMember();
    // The reward's own Amount is not read: a reward of 5 with 12 now held writes 12. A repeated
    // type just writes its position again.
    for (const RewardData& reward : rewardDatas)
        amounts[MemberPosition(reward.Type)] = InventoryPersistence::Get(reward.Type);
    return Joined(amounts);
}

std::string RewardDataExtensions::EmptyRewardString() {
    return Joined(ZeroPerMember());
}

} // namespace Modules::Utility::InventorySystem
