#pragma once

#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEType.h"
#include "Modules/Analytics/AnalyticsManager/GatherParametersEvent.h"
#include "Modules/Utility/Parameters/ParameterMap.h"

#include <cstdint>
#include <set>
#include <string>

namespace Modules::Analytics::AnalyticsManager {

// The send operation game modules call: completes each event with the user id and the entries every
// event carries, then hands it to the analytics core.
class AnalyticsManager {
public:
    static constexpr const char* USER_ID_PARAMETER = "user_id";
    // Followed by a step's name: stored as 1 once this install has reported the step.
    static constexpr const char* FTUE_SENT_KEY_PREFIX = "ftue_sent_";

    // Adds "user_id" unless present, runs the gather handlers, then sends. The caller's map is changed in
    // place; absent means a new empty map.
    static void SendEvent(const std::string& eventName,
                          Modules::Utility::Parameters::ParameterMap* parameters = nullptr);
    // Reports an onboarding step straight to the core: "ftue_step" carries only its name and index.
    static void SendFTUEEvent(FTUE::AnalyticsFTUEType type);
    // SendFTUEEvent unless this install has reported the step already. A step that cannot be sent is
    // logged once per run, never thrown into play, and tried again at the next launch.
    static void SendFTUEEventOnce(FTUE::AnalyticsFTUEType type);

    // Handlers that add entries to every event sent here; subscribing is safe from any thread.
    static GatherParametersEvent& GatherAnyEventParameters() { return _gatherAnyEventParameters; }

    static void Reset() {
        _gatherAnyEventParameters.Clear();
        _unsentFTUESteps.clear();
        _sentFTUESteps.clear();
    }

private:
    static bool IsKnownSent(FTUE::AnalyticsFTUEType type);

    static inline GatherParametersEvent _gatherAnyEventParameters;
    static inline std::set<FTUE::AnalyticsFTUEType> _unsentFTUESteps;
    // Steps the store was seen to hold, kept while it has lost no key since (PlayerPrefs::RemovalVersion):
    // a step is asked for at every tap.
    static inline std::set<FTUE::AnalyticsFTUEType> _sentFTUESteps;
    static inline uint64_t _sentFTUEStepsRemovals = 0;
};

} // namespace Modules::Analytics::AnalyticsManager
