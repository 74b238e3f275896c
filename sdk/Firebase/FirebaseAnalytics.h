#pragma once

#include "sdk/Delivery/ClientStatus.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Sdk::Firebase {

// One event parameter: a name and exactly one value of the three kinds the service keeps.
struct Parameter {
    using Value = std::variant<int64_t, double, std::string>;
    std::string name;
    Value value;
    bool operator==(const Parameter&) const = default;
};

// Stand-in for the queued analytics service: every call is recorded in analytics/firebase.jsonl.
// It keeps the service's published limits and records a refusal as the service reports one. When its
// settings asset (or WATERBLOOM_MP_URL) names a Measurement Protocol address, every event it sends also goes
// there through a MeasurementClient; WATERBLOOM_MP_APP_ID and WATERBLOOM_MP_API_SECRET replace the asset's
// credentials.
class FirebaseAnalytics {
public:
    static constexpr const char* SERVICE_NAME = "firebase";
    // Members "measurementUrl" (empty: no client), "firebaseAppId" and "apiSecret".
    static constexpr const char* SETTINGS_ASSET = "Firebase/Settings";
    static constexpr size_t MAX_NAME_LENGTH = 40;
    static constexpr size_t MAX_PARAMETERS = 25;
    static constexpr size_t MAX_TEXT_VALUE_LENGTH = 100;
    static constexpr size_t MAX_USER_ID_LENGTH = 256;

    // True when the service took the event; false when it refused it (the record says why). The real
    // service only logs a refusal; the answer is the stand-in's, for the event inspector.
    // As the service does, a bad event name drops the event and logs its "error" event instead, and a bad
    // parameter drops only that parameter, with firebase_error (and firebase_error_value) added to the
    // event; either way the answer is false. While collection is off nothing is sent: recorded as dropped.
    static bool LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    // An id over MAX_USER_ID_LENGTH characters is refused, as the service does: recorded, not set.
    static void SetUserId(const std::string& id);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void ResetAnalyticsData();

    // Why the service would refuse this event or one of its parameters, or empty when it takes it whole.
    // Safe from any thread, as are all calls here: the dependency check's continuation runs on a worker.
    static std::string Refusal(const std::string& name, const std::vector<Parameter>& parameters);

    // Main thread, every frame: the client's answers are taken and its next request started.
    static void Pump();
    // The client's state; off when there is none.
    static ClientStatus Status();

    static void Reset();
};

} // namespace Sdk::Firebase
