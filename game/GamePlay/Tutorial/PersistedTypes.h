#pragma once

#include "GamePlay/Tutorial/Mechanic.h"
#include "Modules/Utility/LocalPersistence/PersistedItem.h"

#include <string>

namespace GamePlay::Tutorial {

struct PersistedTypes {
    // Whether the player has been shown the mechanic's hint: "TutorialSeen" followed by its name.
    static const Modules::Utility::LocalPersistence::PersistedItem<bool>& Seen(Mechanic mechanic);
};

} // namespace GamePlay::Tutorial
