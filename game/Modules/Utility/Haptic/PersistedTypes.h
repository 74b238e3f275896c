#pragma once

#include "Modules/Utility/LocalPersistence/PersistedItem.h"

namespace Modules::Utility::Haptic {

struct PersistedTypes {
    // The player's haptics switch, written by the settings screen.
    static inline const LocalPersistence::PersistedItem<bool> HapticsEnabled{"HapticsEnabled", true};
};

} // namespace Modules::Utility::Haptic
