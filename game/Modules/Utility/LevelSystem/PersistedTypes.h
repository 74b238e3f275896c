#pragma once

#include "Modules/Utility/LocalPersistence/PersistedItem.h"

namespace Modules::Utility::LevelSystem {

struct PersistedTypes {
    // The framework's level number; this game plays its own, so nothing writes it.
    static inline const LocalPersistence::PersistedItem<int> MainLevelIndex{"MainLevelIndex", 1};
    // Attempts at the current level.
    static inline const LocalPersistence::PersistedItem<int> LevelAttemptNumber{"LevelAttemptNumber", 0};
};

} // namespace Modules::Utility::LevelSystem
