#pragma once

#include "Modules/Utility/LocalPersistence/PersistedItem.h"

namespace LevelEditor {

struct PersistedTypes {
    // The level the play scene plays.
    static inline const Modules::Utility::LocalPersistence::PersistedItem<int> StagedLevelIndex{
        "StagedLevelIndex", 1};
};

} // namespace LevelEditor
