#pragma once

#include "sdk/Delivery/ServiceClient.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace Sdk::GameAnalytics {

// Where the category service's Collector API is and the game's keys for it.
struct CollectorSettings {
    // The base address, "https://api.gameanalytics.com" for the service itself.
    std::string url;
    std::string gameKey;
    std::string secretKey;
};

// The device as every event describes it in its default annotations.
struct DeviceFacts {
    std::string platform;
    std::string osVersion;
    std::string manufacturer;
    std::string device;
    std::string build;

    static DeviceFacts OfThisDevice();
};

// A client of the category service's Collector API v2. The init call comes first and decides, by its
// "enabled", whether anything is sent; its server time corrects every event's client_ts. Events carry
// the default annotations, go in gzipped batches signed with the secret key, and leave the outbox only
// when the service answered for them: a 400's refused events are logged once per kind and dropped, network
// errors and 5xx answers retried after a back-off.
class CollectorClient final : public ServiceClient {
public:
    static constexpr size_t EVENTS_PER_REQUEST = 100;
    static constexpr const char* SDK_VERSION = "rest api v2";

    CollectorClient(CollectorSettings settings, std::string userId, DeviceFacts device,
                    Http::IHttpTransport& transport, RetryPolicy retry,
                    const std::filesystem::path& outboxFile);

    // A session starts at launch and when the app comes back to the screen; it ends, with its length, when
    // the app quits or leaves the screen.
    void StartSession();
    void EndSession();

    void AddDesign(const std::string& eventId, std::optional<double> value,
                   const nlohmann::ordered_json& customFields);
    void AddProgression(const std::string& eventId, std::optional<int32_t> score);

    std::optional<Delivery> NextDelivery(const Outbox& outbox) override;
    Judgement Judge(const Delivery& delivery, const Http::HttpResponse& response) override;

private:
    void Add(nlohmann::ordered_json event);
    Http::HttpRequest Signed(const char* endpoint, const std::string& json) const;
    Judgement JudgeInit(const Http::HttpResponse& response);
    Judgement JudgeRefusals(const Delivery& delivery, const Http::HttpResponse& response);
    nlohmann::ordered_json InitBody() const;

    CollectorSettings _settings;
    std::string _userId;
    DeviceFacts _device;
    bool _initialized = false;
    // Server time minus device time, in seconds, from the init answer.
    int64_t _serverOffset = 0;
    std::string _sessionId;
    int64_t _sessionNumber = 0;
    std::optional<std::chrono::steady_clock::time_point> _sessionStart;
    // Refusal kinds already logged, so a steady fault fills no log.
    std::set<std::string> _loggedRefusals;
};

} // namespace Sdk::GameAnalytics
