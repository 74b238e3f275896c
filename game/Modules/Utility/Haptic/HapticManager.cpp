#include "Modules/Utility/Haptic/HapticManager.h"

#include "Modules/Utility/Haptic/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "sdk/Haptics/HapticsSdk.h"

#include <array>

namespace Modules::Utility::Haptic {
namespace {

using Sdk::Haptics::PresetType;

// Indexed by the HapticType value.
constexpr std::array<PresetType, 10> PRESET_OF_TYPE{
    PresetType::None,        PresetType::LightImpact, PresetType::HeavyImpact, PresetType::MediumImpact,
    PresetType::Selection,   PresetType::Success,     PresetType::Warning,     PresetType::Failure,
    PresetType::RigidImpact, PresetType::SoftImpact,
};

PresetType PresetOf(HapticType hft) {
    const auto index = static_cast<int32_t>(hft);
    if (index < 0 || index >= static_cast<int32_t>(PRESET_OF_TYPE.size()))
        return PresetType::LightImpact;
    return PRESET_OF_TYPE[static_cast<size_t>(index)];
}

// No plain-vibration fallback, no gamepad rumble, no timing component, the default controller.
Sdk::Haptics::PresetOptions PlayOptions() {
    return {
        .fallbackToVibration = false, .gamepadRumble = false, .timingComponent = nullptr, .controllerId = -1};
}

} // namespace

bool HapticManager::IsSupported() {
    return Sdk::Haptics::HapticsSdk::IsSupported();
}

void HapticManager::Play(HapticType hft) {
    // The support check comes first, so devices without haptics never read the switch.
    if (!IsSupported())
        return;
    if (!LocalPersistence::PersistenceManager::Get(PersistedTypes::HapticsEnabled))
        return;
    Sdk::Haptics::HapticsSdk::PlayPreset(PresetOf(hft), PlayOptions());
}

} // namespace Modules::Utility::Haptic
