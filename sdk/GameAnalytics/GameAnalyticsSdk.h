#pragma once

#include "sdk/Delivery/ClientStatus.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Sdk::GameAnalytics {

enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

// Custom fields of a design event, in the order given: numbers or texts.
using CustomFieldValue = std::variant<double, std::string>;
using CustomFields = std::vector<std::pair<std::string, CustomFieldValue>>;

// Stand-in for the category analytics service: every call is recorded in analytics/gameanalytics.jsonl.
// Game and secret keys come from its settings asset and are checked, never recorded or logged. When the
// asset (or WATERBLOOM_GA_URL) names a collector, every event the service takes also goes there through a
// CollectorClient; WATERBLOOM_GA_GAME_KEY and WATERBLOOM_GA_SECRET_KEY replace the asset's keys.
class GameAnalyticsSdk {
public:
    static constexpr const char* SERVICE_NAME = "gameanalytics";
    // Members "gameKey" (32 hexadecimal digits), "secretKey" (40) and "collectorUrl" (empty: no client).
    static constexpr const char* SETTINGS_ASSET = "GameAnalytics/Settings";

    // Reads the settings asset and starts the service; false (with the reason logged) when the keys are
    // missing or malformed, and then every later event is refused.
    static bool Initialize();
    static bool IsInitialized();
    // Taken only before Initialize, as the service does; a later call is recorded as ignored.
    static void SetCustomId(const std::string& id);
    // Each returns true when the service took the event and false when it refused it; the record says why
    // in the service's own validation error. A custom field the service does not take is left out and
    // reported, and the event still goes (answered false).
    static bool NewDesignEvent(const std::string& eventId, std::optional<double> value,
                               const CustomFields& fields, bool mergeFields);
    static bool NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    std::optional<int32_t> score);
    // While off, events are dropped (recorded as such), as the service then sends nothing.
    static void SetEnabledEventSubmission(bool enabled);

    // Main thread, every frame: the client's answers are taken and its next request started.
    static void Pump();
    // The client's state; off when there is none.
    static ClientStatus Status();

    static void Reset();
};

} // namespace Sdk::GameAnalytics
