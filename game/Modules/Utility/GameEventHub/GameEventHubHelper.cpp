/*
 * Keeps handlers and analytics keys per event type in one static map and runs them when that type
 * is triggered. A trigger passes a single parameter map through the gather handlers, then the
 * distribute handlers, and last copies the listed keys out of it into the analytics event.
 * Registrations last until they are unregistered or the hub is reset, so an owner has to undo its
 * own.
 */
#include "Modules/Utility/GameEventHub/GameEventHubHelper.h"

#include "Modules/Analytics/AnalyticsManager/AnalyticsManager.h"
#include "Modules/Utility/GameEventHub/GameEventTypeExtensions.h"

#include <algorithm>

namespace Modules::Utility::GameEventHub {
namespace {

// Searches from the back so that, among equal handlers, the latest registration goes and the
// earlier ones keep their place in the run order.
template <typename T>
void RemoveLast(std::vector<T>& items, const T& item) {
    auto found = std::find(items.rbegin(), items.rend(), item);
    // A reverse iterator's base() lies one past its element, hence the step before it: in {A, B,
    // A} the match is rbegin, and the next one's base() is index 2, the last A.
    if (found != items.rend())
        items.erase(std::next(found).base());
}

template <typename T>
void RemoveFirst(std::vector<T>& items, const T& item) {
    auto found = std::find(items.begin(), items.end(), item);
    if (found != items.end())
        items.erase(found);
}

} // namespace

void GameEventHubHelper::Register(GameEventType type, std::optional<GameEventHandler> gatherParameters,
                                  std::optional<GameEventHandler> distributeParameters,
                                  const std::vector<std::string>* analyticsKeys) {
    GameEventParameters& entry = _events[type];
    if (gatherParameters)
        entry.GatherParameters.push_back(std::move(*gatherParameters));
    if (distributeParameters)
        entry.DistributeParameters.push_back(std::move(*distributeParameters));
    if (analyticsKeys)
        entry.AnalyticsKeys.insert(entry.AnalyticsKeys.end(), analyticsKeys->begin(), analyticsKeys->end());
}

void GameEventHubHelper::Unregister(GameEventType type, std::optional<GameEventHandler> gatherParameters,
                                    std::optional<GameEventHandler> distributeParameters,
                                    const std::vector<std::string>* analyticsKeys) {
    GameEventParameters& entry = _events[type];
    if (gatherParameters)
        RemoveLast(entry.GatherParameters, *gatherParameters);
    if (distributeParameters)
        RemoveLast(entry.DistributeParameters, *distributeParameters);
    if (analyticsKeys)
        for (const std::string& key : *analyticsKeys)
            RemoveFirst(entry.AnalyticsKeys, key);
}

void GameEventHubHelper::TriggerEvent(GameEventType type, Parameters* parameters,
                                      const std::vector<std::string>* analyticsKeys) {
    Parameters fresh;
    Parameters& shared = parameters ? *parameters : fresh;
    // Looked up for each step rather than held across handler calls, which may reset the hub.
    RunHandlers(_events[type].GatherParameters, shared);
    // Read only after the gather step, so a distribute handler registered by a gather handler
    // already runs in this trigger.
    RunHandlers(_events[type].DistributeParameters, shared);
    SendAnalytics(type, shared, analyticsKeys);
}

void GameEventHubHelper::RunHandlers(std::vector<GameEventHandler> handlers, Parameters& parameters) {
    for (const GameEventHandler& handler : handlers)
        handler(parameters);
}

void GameEventHubHelper::SendAnalytics(GameEventType type, const Parameters& parameters,
                                       const std::vector<std::string>* analyticsKeys) {
    const std::optional<std::string> eventName = GameEventTypeExtensions::ToAnalyticsName(type);
    // The handlers of a type without a name have run by now; only the report is left out.
    if (!eventName || eventName->empty())
        return;
    // Copied so that the trigger's own keys, appended below, do not stay registered for later
    // triggers.
    std::vector<std::string> keys = _events[type].AnalyticsKeys;
    if (analyticsKeys)
        keys.insert(keys.end(), analyticsKeys->begin(), analyticsKeys->end());
    Parameters reported;
    // The whole report is built before SendEvent, so a failing key stops the event instead of
    // sending part of it.
    for (const std::string& key : keys)
        reported.Add(key, parameters.At(key));
    Modules::Analytics::AnalyticsManager::AnalyticsManager::SendEvent(*eventName, &reported);
}

} // namespace Modules::Utility::GameEventHub
