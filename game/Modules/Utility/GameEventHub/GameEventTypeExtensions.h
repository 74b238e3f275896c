#pragma once

#include "Modules/Utility/GameEventHub/GameEventType.h"

#include <optional>
#include <string>

namespace Modules::Utility::GameEventHub {

class GameEventTypeExtensions {
public:
    // The analytics event name of type, none for an event that is not reported; a value outside the
    // enumeration throws std::out_of_range.
    static std::optional<std::string> ToAnalyticsName(GameEventType type);
};

} // namespace Modules::Utility::GameEventHub
