#include "Modules/Utility/GameController/GameControllerBase.h"

#include <charconv>
#include <cmath>

namespace Modules::Utility::GameController {

std::string FormatOneDecimal(double seconds) {
    // Rounding the tenths first gives half away from zero; to_chars never looks at the locale.
    double tenths = std::round(seconds * 10.0) / 10.0;
    if (tenths == 0.0)
        tenths = 0.0; // no "-0.0"
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, tenths, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}

} // namespace Modules::Utility::GameController
