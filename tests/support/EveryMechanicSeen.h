#pragma once

#include "GamePlay/Tutorial/Mechanic.h"
#include "GamePlay/Tutorial/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"

#include <cstddef>

// Stores every mechanic's first-time hint as seen, as for a player past the levels that teach them: no hand
// then points or moves over the board.
inline void MarkEveryMechanicSeen() {
    for (size_t index = 0; index < GamePlay::Tutorial::MECHANICS.size(); ++index)
        Modules::Utility::LocalPersistence::PersistenceManager::Set(
            GamePlay::Tutorial::PersistedTypes::Seen(static_cast<GamePlay::Tutorial::Mechanic>(index)), true);
}
