#pragma once

#include "Modules/Utility/LocalPersistence/PersistedItem.h"

namespace Modules::Utility::LevelSystem {

struct PersistedTypes {
    // The framework's level number; the game keeps it equal to its own "StagedLevelIndex".
    static inline const LocalPersistence::PersistedItem<int> MainLevelIndex{"MainLevelIndex", 1};
    // Attempts at the current level.
    static inline const LocalPersistence::PersistedItem<int> LevelAttemptNumber{"LevelAttemptNumber", 0};
};

} // namespace Modules::Utility::LevelSystem
