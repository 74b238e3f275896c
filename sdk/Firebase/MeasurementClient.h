#pragma once

#include "sdk/Delivery/DeliveryLoop.h"
#include "sdk/Delivery/Outbox.h"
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
class MeasurementClient final : public DeliveryProtocol {
public:
    static constexpr size_t OUTBOX_LIMIT = 5000;
    static constexpr size_t MAX_EVENTS_PER_REQUEST = 25;

    MeasurementClient(MeasurementSettings settings, Http::IHttpTransport& transport, RetryPolicy retry,
                      const std::filesystem::path& outboxFile);

    void SetUserId(std::string id) { _userId = std::move(id); }
    void Add(const std::string& name, const std::vector<Parameter>& parameters);
    // 32 hexadecimal digits, made once per install and kept with the outbox.
    const std::string& AppInstanceId() const { return _appInstanceId; }

    void Pump() { _loop.Pump(); }
    void Flush(DeliveryLoop::Clock::time_point deadline) { _loop.Flush(deadline); }
    ClientStatus Status() const { return _loop.Status(); }

    std::optional<Delivery> NextDelivery(const Outbox& outbox) override;
    Judgement Judge(const Delivery& delivery, const Http::HttpResponse& response) override;
    bool IsEnabled() const override { return _enabled; }

private:
    Http::HttpRequest Request(const std::string& userId, nlohmann::json events) const;

    MeasurementSettings _settings;
    Outbox _outbox;
    DeliveryLoop _loop;
    std::string _appInstanceId;
    std::string _userId;
    bool _enabled = true;
    std::set<std::string> _loggedErrors;
};

} // namespace Sdk::Firebase
