/*
 * Gives each level event type the name under which the hub reports it to analytics.
 */
#include "Modules/Utility/GameEventHub/GameEventTypeExtensions.h"

#include "Modules/Analytics/AnalyticsManager/AnalyticsEventTypes.h"

#include <stdexcept>

namespace Modules::Utility::GameEventHub {

using Modules::Analytics::AnalyticsManager::AnalyticsEventTypes;

std::optional<std::string> GameEventTypeExtensions::ToAnalyticsName(GameEventType type) {
    switch (type) {
    case GameEventType::LevelStart:
        return AnalyticsEventTypes::LevelStarted;
    case GameEventType::LevelSuccess:
        return AnalyticsEventTypes::LevelSucceeded;
    case GameEventType::LevelFail:
        return AnalyticsEventTypes::LevelFailed;
    // An empty optional is a valid answer that makes the hub skip the report, unlike the throw
    // below.
    case GameEventType::MoveCountUpdate:
        return std::nullopt;
    }
    // Reached by an integer cast to GameEventType that matches no enumerator, which the fixed
    // underlying type allows.
    throw std::out_of_range("Value " + std::to_string(static_cast<int32_t>(type)) +
                            " doesn't exist in GameEventType to AnalyticsName map.");
}

} // namespace Modules::Utility::GameEventHub
