/*
 * Completes game events before they reach the analytics core, and reports onboarding steps by
 * looking up their name and index. The once-only path checks two in-memory sets first, then the
 * stored key, and sends only when none of them knows the step.
 */
#include "Modules/Analytics/AnalyticsManager/AnalyticsManager.h"

#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEHelper.h"
#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUETypeNames.h"
#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/Utility/YarvID/YarvIdHelper.h"
#include "engine/Core/Log.h"
#include "engine/Storage/PlayerPrefs.h"

#include <exception>

namespace Modules::Analytics::AnalyticsManager {

using Modules::Utility::Parameters::ParameterMap;

void AnalyticsManager::SendEvent(const std::string& eventName, ParameterMap* parameters) {
    ParameterMap fresh;
    ParameterMap& event = parameters ? *parameters : fresh;
    if (!event.Contains(USER_ID_PARAMETER))
        event.Add(USER_ID_PARAMETER, Modules::Utility::YarvID::YarvIdHelper::GetID());
    // Runs after the user id is added, so handlers find it in the map.
    _gatherAnyEventParameters.Invoke(event);
    Core::Analytics::SendEvent(eventName, event);
}

void AnalyticsManager::SendFTUEEvent(FTUE::AnalyticsFTUEType type) {
    const FTUE::AnalyticsFTUEItem item = FTUE::AnalyticsFTUEHelper::Get(type);
    Core::Analytics::SendFTUEEvent(item.Name, item.Index);
}

void AnalyticsManager::SendFTUEEventOnce(FTUE::AnalyticsFTUEType type) {
    if (IsKnownSent(type) || _unsentFTUESteps.contains(type))
        return;
    const std::string sentKey = FTUE_SENT_KEY_PREFIX + Engine::EnumToString(type);
    // Taken before the look, so a key removed while it runs is seen as removed.
    const uint64_t removals = Engine::PlayerPrefs::RemovalVersion();
    if (Engine::PlayerPrefs::HasKey(sentKey)) {
        // A changed removal count means any remembered step may have lost its key, so the whole
        // set is dropped before this one is added.
        if (_sentFTUEStepsRemovals != removals) {
            _sentFTUESteps.clear();
            _sentFTUEStepsRemovals = removals;
        }
        _sentFTUESteps.insert(type);
        return;
    }
    try {
        SendFTUEEvent(type);
    } catch (const std::exception& error) {
        // Blocks further attempts until Reset or a restart; no key is stored.
        _unsentFTUESteps.insert(type);
        Engine::LogException(error);
        return;
    }
    // Written only after the send returned without throwing. The next call finds this key and
    // fills the in-memory set.
    Engine::PlayerPrefs::SetInt(sentKey, 1);
}

bool AnalyticsManager::IsKnownSent(FTUE::AnalyticsFTUEType type) {
    return _sentFTUEStepsRemovals == Engine::PlayerPrefs::RemovalVersion() && _sentFTUESteps.contains(type);
}

} // namespace Modules::Analytics::AnalyticsManager
