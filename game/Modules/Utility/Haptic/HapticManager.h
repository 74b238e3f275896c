#pragma once

#include "Modules/Utility/Haptic/HapticType.h"

namespace Modules::Utility::Haptic {

// One call for gameplay and UI code to play a short haptic effect of a game kind.
class HapticManager {
public:
    // Whether the device plays haptic effects.
    static bool IsSupported();
    // Plays the kind's library preset (a value outside HapticType plays light impact); nothing on an
    // unsupported device or while the player has haptics switched off.
    static void Play(HapticType hft);
};

} // namespace Modules::Utility::Haptic
