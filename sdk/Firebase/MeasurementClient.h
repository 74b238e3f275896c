#pragma once

#include "sdk/Delivery/ServiceClient.h"
#include "sdk/Firebase/FirebaseAnalytics.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace Sdk::Firebase {

// Where the queued service's Measurement Protocol is and the app stream's credentials.
struct MeasurementSettings {
    // The base address, "https://www.google-analytics.com" for the service itself.
    std::string url;
    std::string firebaseAppId;
    std::string apiSecret;
};

// A client of the queued service's Measurement Protocol for app streams: events of one user go together,
// up to MAX_EVENTS_PER_REQUEST a request, under this install's app_instance_id, each parameter as the kind
// it was logged with. An event leaves the outbox once the service answered for its request; network errors
// and 5xx answers are retried after a back-off.
class MeasurementClient final : public ServiceClient {
public:
    static constexpr size_t MAX_EVENTS_PER_REQUEST = 25;

    MeasurementClient(MeasurementSettings settings, Http::IHttpTransport& transport, RetryPolicy retry,
                      const std::filesystem::path& outboxFile);

    void SetUserId(std::string id) { _userId = std::move(id); }
    void Add(const std::string& name, const std::vector<Parameter>& parameters);
    // 32 hexadecimal digits, made once per install and kept with the outbox.
    const std::string& AppInstanceId() const { return _appInstanceId; }

    std::optional<Delivery> NextDelivery(const Outbox& outbox) override;
    Judgement Judge(const Delivery& delivery, const Http::HttpResponse& response) override;

private:
    Http::HttpRequest Request(const std::string& userId, nlohmann::json events) const;

    MeasurementSettings _settings;
    std::string _appInstanceId;
    std::string _userId;
    std::set<std::string> _loggedErrors;
};

} // namespace Sdk::Firebase
