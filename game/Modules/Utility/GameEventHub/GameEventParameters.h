#pragma once

#include "Modules/Utility/GameEventHub/GameEventHandler.h"

#include <string>
#include <vector>

namespace Modules::Utility::GameEventHub {

// Everything registered for one event type.
struct GameEventParameters {
    // Run first; they add entries to the trigger's parameters.
    std::vector<GameEventHandler> GatherParameters;
    // Run second; they read what the gather handlers left.
    std::vector<GameEventHandler> DistributeParameters;
    // Reported with every trigger of the type, ahead of the trigger's own keys; duplicates allowed.
    std::vector<std::string> AnalyticsKeys;
};

} // namespace Modules::Utility::GameEventHub
