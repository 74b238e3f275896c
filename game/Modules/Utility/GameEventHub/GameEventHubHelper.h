#pragma once

#include "Modules/Utility/GameEventHub/GameEventParameters.h"
#include "Modules/Utility/GameEventHub/GameEventType.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Modules::Utility::GameEventHub {

// Level events in three steps over one parameter map: gather handlers add entries, distribute handlers
// read them, and the listed keys go to analytics under the type's name. Main thread only.
class GameEventHubHelper {
public:
    using Parameters = Modules::Utility::Parameters::ParameterMap;

    // Appends each given handler and every key; registering a handler twice makes it run twice.
    static void Register(GameEventType type, std::optional<GameEventHandler> gatherParameters = std::nullopt,
                         std::optional<GameEventHandler> distributeParameters = std::nullopt,
                         const std::vector<std::string>* analyticsKeys = nullptr);
    // Removes the most recent registration equal to each given handler and the first occurrence of each
    // key; what is not registered is ignored.
    static void Unregister(GameEventType type,
                           std::optional<GameEventHandler> gatherParameters = std::nullopt,
                           std::optional<GameEventHandler> distributeParameters = std::nullopt,
                           const std::vector<std::string>* analyticsKeys = nullptr);
    // Runs gather, then distribute, over parameters (changed in place; absent means a new empty map), then
    // sends the registered keys followed by analyticsKeys. A handler's error, or a reported key that is
    // missing or listed twice, reaches the caller and nothing is sent.
    static void TriggerEvent(GameEventType type, Parameters* parameters = nullptr,
                             const std::vector<std::string>* analyticsKeys = nullptr);

    static void Reset() { _events.clear(); }

private:
    // Each step runs over a copy, so a handler may register or unregister while it runs.
    static void RunHandlers(std::vector<GameEventHandler> handlers, Parameters& parameters);
    static void SendAnalytics(GameEventType type, const Parameters& parameters,
                              const std::vector<std::string>* analyticsKeys);

    static inline std::map<GameEventType, GameEventParameters> _events;
};

} // namespace Modules::Utility::GameEventHub
