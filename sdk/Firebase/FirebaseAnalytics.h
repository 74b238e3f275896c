#pragma once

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
// It keeps the service's published limits and records a refusal as the service reports one.
class FirebaseAnalytics {
public:
    static constexpr const char* SERVICE_NAME = "firebase";
    static constexpr size_t MAX_NAME_LENGTH = 40;
    static constexpr size_t MAX_PARAMETERS = 25;
    static constexpr size_t MAX_TEXT_VALUE_LENGTH = 100;

    // True when the service took the event; false when it refused it (the record says why). The real
    // service only logs a refusal; the answer is the stand-in's, for the event inspector.
    static bool LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    static void SetUserId(const std::string& id);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void ResetAnalyticsData();

    // Why the service would refuse this event, or empty when it takes it.
    static std::string Refusal(const std::string& name, const std::vector<Parameter>& parameters);

    static void Reset();
};

} // namespace Sdk::Firebase
