#pragma once

#include "Modules/Utility/InventorySystem/RewardData.h"

#include <span>
#include <string>

namespace Modules::Utility::InventorySystem {

// The amount texts of gain and spend events: one number per InventoryItemType member, in member order,
// joined by ",". A type named by a reward shows the amount held now, after the gain or spend.
struct RewardDataExtensions {
    static std::string AsRewardString(const RewardData& rewardData);
    // A type named by several rewards shows its held amount once. Throws std::out_of_range for a type
    // that is no member.
    static std::string AsRewardString(std::span<const RewardData> rewardDatas);
    // Zero for every member.
    static std::string EmptyRewardString();
};

} // namespace Modules::Utility::InventorySystem
