#include "Modules/Utility/GameController/GameControllerBase.h"

#include <cmath>
#include <cstdio>

namespace Modules::Utility::GameController {

std::string FormatOneDecimal(double seconds) {
    // Rounding the tenths first gives half away from zero; the game never leaves the "C" locale, so the
    // decimal point is a point.
    double tenths = std::round(seconds * 10.0) / 10.0;
    if (tenths == 0.0)
        tenths = 0.0; // no "-0.0"
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, "%.1f", tenths);
    return std::string(buffer, static_cast<size_t>(length));
}

} // namespace Modules::Utility::GameController
