#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace Collector {

enum class Service { GameAnalytics, Measurement };

// What the stand-in takes requests for. Requests for another game key or app id, or signed or authorised
// with another secret, are refused as the services refuse them.
struct CollectorKeys {
    std::string gameKey;
    std::string secretKey;
    std::string firebaseAppId;
    std::string apiSecret;
};

// One request as it arrived, and what the stand-in made of it.
struct Arrival {
    Service service = Service::GameAnalytics;
    // "init" or "events" (the category service), "collect" or "debug/collect" (the queued one).
    std::string endpoint;
    int status = 0;
    bool gzipped = false;
    // The category service's Authorization header matched the body; always false for the queued service.
    bool signatureValid = false;
    // The decoded JSON body; null when it did not decode.
    nlohmann::json body;
    // What the service refused, one line each: the whole request's faults and each refused event's
    // ("event 3: ...").
    std::vector<std::string> problems;
    // The events of the body the service took, in their order.
    std::vector<nlohmann::json> accepted;
};

// A loopback stand-in for both analytics services' HTTP APIs, on 127.0.0.1:
// - the category service's Collector API v2: POST /v2/<game key>/init and /v2/<game key>/events, JSON
//   (gzip when Content-Encoding says so), Authorization = base64 of the HMAC-SHA256 of the body as sent under
//   the secret key. init answers {"enabled", "server_ts", "flags"}; events answers 200 when every event
//   passed, 400 with {"errors": [{"event": index, "path": "/field", "error_type": "..."}]} naming each
//   refused event otherwise (the others are taken), 401 for a bad key or signature, 413 above 1 MB.
// - the queued service's Measurement Protocol for app streams: POST /mp/collect?firebase_app_id=&api_secret=
//   with {"app_instance_id", "user_id", "events": [...]}; it answers 204 whatever it found, as the service
//   does, and drops the events that break its rules. /debug/mp/collect answers the same checks as
//   {"validationMessages": [...]} and takes nothing.
// Every request is printed (without keys) when an output is given. Thread-safe: tests read what arrived
// while the server runs.
class CollectorServer {
public:
    explicit CollectorServer(CollectorKeys keys, std::ostream* print = nullptr);
    ~CollectorServer();
    CollectorServer(const CollectorServer&) = delete;
    CollectorServer& operator=(const CollectorServer&) = delete;

    // Listens on 127.0.0.1:port (0: a free port) on a thread of its own; false when the port is taken.
    // A stopped server may start again, on the same port when asked.
    bool Start(int port = 0);
    void Stop();
    bool IsRunning() const;
    int Port() const;
    // "http://127.0.0.1:<port>": the base address both clients take.
    std::string BaseUrl() const;

    // What init answers in "enabled" from now on (true at first).
    void SetEnabled(bool enabled);
    // The next `times` requests to the service are answered `status` (503 at first) and taken no further.
    void FailNext(Service service, int times, int status = 503);
    // Category service events for which this answers true are refused ("error_type": "refused_on_request")
    // in the 400's per-event errors, besides those that break the documented rules.
    void RefuseEventsWhere(std::function<bool(const nlohmann::json& event)> refuse);

    std::vector<Arrival> Arrivals() const;
    // Every event the service took so far, in order of arrival.
    std::vector<nlohmann::json> AcceptedEvents(Service service) const;
    // Waits until the condition, checked at every arrival, holds; false when the time ran out first.
    bool WaitUntil(const std::function<bool(const CollectorServer&)>& condition,
                   std::chrono::milliseconds timeout) const;

private:
    struct Script;

    std::optional<int> ScriptedFailure(Service service);
    void HandleCategory(const httplib::Request& request, httplib::Response& response);
    void AnswerInit(httplib::Response& response, Arrival arrival);
    void AnswerEvents(httplib::Response& response, Arrival arrival);
    void HandleMeasurement(const httplib::Request& request, httplib::Response& response);
    void Finish(httplib::Response& response, Arrival arrival, int status, const nlohmann::json& body);
    void Record(Arrival arrival);

    CollectorKeys _keys;
    std::ostream* _print;
    std::unique_ptr<httplib::Server> _server;
    std::thread _listener;
    std::atomic<bool> _listenerEnded = false;
    int _port = 0;
    mutable std::mutex _mutex;
    mutable std::condition_variable _arrived;
    std::unique_ptr<Script> _script;
    std::vector<Arrival> _arrivals;
};

} // namespace Collector
