#pragma once

#include "Modules/Utility/LocalPersistence/PersistedItem.h"

namespace Modules::Audio::AudioManager {

struct PersistedTypes {
    // The player's sound effects switch, written by the settings screen.
    static inline const Utility::LocalPersistence::PersistedItem<bool> SoundOn{"SoundOn", true};
    // The player's music switch.
    static inline const Utility::LocalPersistence::PersistedItem<bool> MusicOn{"MusicOn", true};
};

} // namespace Modules::Audio::AudioManager
