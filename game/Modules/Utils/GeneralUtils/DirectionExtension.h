#pragma once

#include "Modules/Utils/GeneralUtils/Direction.h"

namespace Modules::Utils::GeneralUtils {

class DirectionExtension {
public:
    // Degrees clockwise from Up.
    static int ToEuler(Direction direction);
    // Turns by amount steps of 45 degrees; valid for value + amount from -8 upward.
    static Direction Rotate(Direction direction, int amount);
};

} // namespace Modules::Utils::GeneralUtils
