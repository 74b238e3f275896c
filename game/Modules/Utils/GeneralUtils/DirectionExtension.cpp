#include "Modules/Utils/GeneralUtils/DirectionExtension.h"

namespace Modules::Utils::GeneralUtils {

int DirectionExtension::ToEuler(Direction direction) {
    return static_cast<int>(direction) * 45;
}

Direction DirectionExtension::Rotate(Direction direction, int amount) {
    int sum = static_cast<int>(direction) + amount;
    if (sum < 0)
        sum += 8;
    // The remainder keeps the sign of the dividend, so sums below -8 stay negative.
    return static_cast<Direction>(sum % 8);
}

} // namespace Modules::Utils::GeneralUtils
