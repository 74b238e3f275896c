/*
 * Runs a local HTTP server that stands in for two analytics services, judging each request by
 * their rules and keeping what arrived. A handler fills an Arrival step by step and passes it to
 * Finish, which sets the answer and records the arrival for callers to read or wait for. Callers
 * can script failures, refusals and the enabled flag while the server runs. Handlers run on the
 * server's threads, so the script and the arrivals are shared state under one mutex, which must be
 * free when a method that locks it is called.
 */
#include "tools/collector/CollectorServer.h"

#include "sdk/Http/Gzip.h"
#include "sdk/Http/Signature.h"
#include "tools/collector/CategoryRules.h"
#include "tools/collector/MeasurementRules.h"

#include <httplib.h>

#include <map>
#include <ostream>

namespace Collector {
namespace {

using nlohmann::json;

// The category service takes up to 1 MB a request and answers 413 above.
constexpr std::size_t MAX_CATEGORY_BODY = 1 << 20;
// Handed to Gunzip as the bound for the unpacked text, 16 times the largest body accepted as sent.
constexpr std::size_t MAX_UNPACKED_BODY = 16 << 20;
// Where the pre-routing step moves Content-Encoding, so that httplib hands the body over as it was sent.
constexpr const char* SENT_ENCODING = "X-Collector-Sent-Encoding";

const char* ServiceName(Service service) {
    return service == Service::GameAnalytics ? "gameanalytics" : "measurement";
}

// Gives for example "/v not_in_range: v must be 2".
std::string Describe(const RuleBreak& rule) {
    std::string line = rule.path;
    line += " ";
    line += rule.errorType;
    line += ": ";
    line += rule.description;
    return line;
}

std::string EventProblem(std::size_t index, const RuleBreak& rule) {
    std::string line = "event ";
    line += std::to_string(index);
    line += ": ";
    line += Describe(rule);
    return line;
}

// With exceptions turned off, text that is not JSON gives a discarded value instead of a throw, so
// callers must test is_discarded() before using the result.
json Parsed(const std::string& text) {
    return json::parse(text, nullptr, false);
}

void Answer(httplib::Response& response, int status, const json& body) {
    response.status = status;
    // A null body stands for an answer without content, which then gets no content type either.
    if (!body.is_null())
        response.set_content(body.dump(), "application/json");
}

} // namespace

// What callers have asked the server to do. It is read by handlers and written by callers, both
// under the mutex.
struct CollectorServer::Script {
    bool enabled = true;
    std::map<Service, std::pair<int, int>> failures; // times left, status
    // Empty until set, and then no event is refused on request.
    std::function<bool(const json&)> refuse;
};

// The stream is not owned: it may be null for no printing, and otherwise must outlive the server.
CollectorServer::CollectorServer(CollectorKeys keys, std::ostream* print)
    : _keys(std::move(keys)), _print(print), _script(std::make_unique<Script>()) {}

// The listener thread uses this object and must be joined first; destroying a joinable std::thread
// would end the program.
CollectorServer::~CollectorServer() {
    Stop();
}

// Port 0 takes any free port, which Port() then tells. A server that is already running is kept as
// it is, whatever port is asked for.
bool CollectorServer::Start(int port) {
    if (IsRunning())
        return true;
    auto server = std::make_unique<httplib::Server>();
    // Set above the service's own limit so that a body between 1 and 2 MB still reaches
    // HandleCategory, which answers 413 and records the arrival.
    server->set_payload_max_length(2 * MAX_CATEGORY_BODY);
    server->set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        // The category service signs the body as sent, gzip and all: httplib would unpack it first. The
        // request is httplib's own non-const object, handed over as const only by its handler type.
        if (request.path.starts_with("/v2/") && request.has_header("Content-Encoding")) {
            auto& headers = const_cast<httplib::Request&>(request).headers;
            const std::string encoding = request.get_header_value("Content-Encoding");
            headers.erase("Content-Encoding");
            headers.emplace(SENT_ENCODING, encoding);
        }
        // Unhandled lets the request go on to the routes below.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // The first group is the game key, the second the endpoint; HandleCategory reads both by
    // number.
    server->Post(R"(/v2/([^/]+)/(init|events))",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     HandleCategory(request, response);
                 });
    // The optional group tells the two endpoints apart: it is empty for the plain collect path.
    server->Post(R"(/(debug/)?mp/collect)",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     HandleMeasurement(request, response);
                 });
    const int bound = port == 0 ? server->bind_to_any_port("127.0.0.1")
                                : (server->bind_to_port("127.0.0.1", port) ? port : -1);
    // Binding is done before the thread starts, so a taken port is reported to the caller. The
    // members are still untouched here, and IsRunning() stays false.
    if (bound <= 0)
        return false;
    _port = bound;
    _server = std::move(server);
    // Must be cleared before the thread starts: an earlier run leaves it true, and the wait below
    // would then end too early.
    _listenerEnded = false;
    // The raw pointer stays valid for the whole thread, because Stop joins it before the server is
    // destroyed.
    _listener = std::thread([this, server = _server.get()] {
        server->listen_after_bind();
        // Lets the wait below end if listening returns at once, when is_running() might never be
        // seen as true.
        _listenerEnded = true;
    });
    // httplib's stop() does nothing to a server that has not begun listening, which would then listen for
    // ever: a started collector is one that listens.
    while (!_server->is_running() && !_listenerEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// Can be called again without effect. Arrivals and script are kept, so they can still be read
// afterwards.
void CollectorServer::Stop() {
    if (!_server)
        return;
    // The order matters: stop() makes listening return, join() waits for the thread to leave the
    // server, and only then may the server go.
    _server->stop();
    _listener.join();
    _server.reset();
}

bool CollectorServer::IsRunning() const {
    return _server != nullptr;
}

// Keeps the last bound port after Stop.
int CollectorServer::Port() const {
    return _port;
}

std::string CollectorServer::BaseUrl() const {
    std::string url = "http://127.0.0.1:";
    url += std::to_string(_port);
    return url;
}

void CollectorServer::SetEnabled(bool enabled) {
    std::lock_guard lock(_mutex);
    _script->enabled = enabled;
}

// Replaces what was left of an earlier request for the same service rather than adding to it. With
// times 2 and status 503, the next two requests get 503 and the third is judged normally.
void CollectorServer::FailNext(Service service, int times, int status) {
    std::lock_guard lock(_mutex);
    _script->failures[service] = {times, status};
}

// The function is called on a server thread, and only for category events that break no rule.
void CollectorServer::RefuseEventsWhere(std::function<bool(const json& event)> refuse) {
    std::lock_guard lock(_mutex);
    _script->refuse = std::move(refuse);
}

// Returns a copy, so the caller can go through it while further requests arrive.
std::vector<Arrival> CollectorServer::Arrivals() const {
    std::lock_guard lock(_mutex);
    return _arrivals;
}

// Events come in the order their requests were recorded, and within a request in the order sent.
std::vector<json> CollectorServer::AcceptedEvents(Service service) const {
    std::lock_guard lock(_mutex);
    std::vector<json> events;
    for (const Arrival& arrival : _arrivals)
        if (arrival.service == service)
            events.insert(events.end(), arrival.accepted.begin(), arrival.accepted.end());
    return events;
}

// The condition is tested at least once, then after new arrivals and a last time at the deadline.
// A change that comes without an arrival is therefore noticed only at one of those moments.
bool CollectorServer::WaitUntil(const std::function<bool(const CollectorServer&)>& condition,
                                std::chrono::milliseconds timeout) const {
    // One deadline for all rounds, so a steady flow of arrivals does not extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The count is taken before the condition is tested. If a fourth request arrives during
        // the test, 4 differs from the 3 seen and the wait returns at once; counting afterwards
        // would miss it.
        std::size_t seen = 0;
        {
            std::lock_guard lock(_mutex);
            seen = _arrivals.size();
        }
        // Checked unlocked: the condition reads through the public, locking calls.
        if (condition(*this))
            return true;
        std::unique_lock lock(_mutex);
        if (!_arrived.wait_until(lock, deadline, [&] { return _arrivals.size() != seen; })) {
            // Released first because the condition takes the same lock through the public calls.
            lock.unlock();
            return condition(*this);
        }
    }
}

// Each call that returns a status uses up one of the failures asked for. An entry with none left
// stays in the map and counts as no failure.
std::optional<int> CollectorServer::ScriptedFailure(Service service) {
    std::lock_guard lock(_mutex);
    auto failure = _script->failures.find(service);
    if (failure == _script->failures.end() || failure->second.first <= 0)
        return std::nullopt;
    --failure->second.first;
    return failure->second.second;
}

// The checks run from scripted failure through game key, signature and size to unpacking and
// parsing, and the first that fails decides the status. Each way out goes through Finish, so
// refused requests are recorded too.
void CollectorServer::HandleCategory(const httplib::Request& request, httplib::Response& response) {
    Arrival arrival;
    arrival.service = Service::GameAnalytics;
    arrival.endpoint = request.matches[2];
    const std::string encoding = request.get_header_value(SENT_ENCODING);
    arrival.gzipped = encoding == "gzip";
    // Worked out before the scripted failure, so that the record tells about the signature even
    // when the request is made to fail. An empty secret key never counts as a match.
    arrival.signatureValid =
        !_keys.secretKey.empty() && request.get_header_value("Authorization") ==
                                        Sdk::Http::HmacSha256Base64(_keys.secretKey, request.body);
    if (auto failure = ScriptedFailure(Service::GameAnalytics)) {
        arrival.problems.push_back("answered " + std::to_string(*failure) + " as asked");
        return Finish(response, std::move(arrival), *failure, nullptr);
    }
    if (request.matches[1] != _keys.gameKey) {
        arrival.problems.push_back("unknown game key");
        return Finish(response, std::move(arrival), 401, nullptr);
    }
    if (!arrival.signatureValid) {
        arrival.problems.push_back(
            "the Authorization header is not the HMAC-SHA256 of the body under the secret key");
        return Finish(response, std::move(arrival), 401, nullptr);
    }
    if (request.body.size() > MAX_CATEGORY_BODY) {
        arrival.problems.push_back("the body is larger than 1 MB");
        return Finish(response, std::move(arrival), 413, nullptr);
    }
    std::optional<std::string> text = request.body;
    // A body without an encoding is used as it came. One with an encoding other than gzip becomes
    // nullopt and is answered with 400.
    if (!encoding.empty())
        text = arrival.gzipped ? Sdk::Http::Gunzip(request.body, MAX_UNPACKED_BODY) : std::nullopt;
    if (!text) {
        arrival.problems.push_back("the body is not " + (arrival.gzipped ? std::string("gzip") : encoding));
        return Finish(response, std::move(arrival), 400, nullptr);
    }
    arrival.body = Parsed(*text);
    if (arrival.body.is_discarded()) {
        // The record then holds an ordinary null instead of the parser's discarded value.
        arrival.body = nullptr;
        arrival.problems.push_back("the body is not JSON");
        return Finish(response, std::move(arrival), 400, nullptr);
    }
    if (arrival.endpoint == "init")
        return AnswerInit(response, std::move(arrival));
    AnswerEvents(response, std::move(arrival));
}

void CollectorServer::AnswerInit(httplib::Response& response, Arrival arrival) {
    const RuleBreaks breaks = InitRequestBreaks(arrival.body);
    for (const RuleBreak& rule : breaks)
        arrival.problems.push_back(Describe(rule));
    if (!breaks.empty())
        return Finish(response, std::move(arrival), 400, nullptr);
    // The flag is copied in a short locked block, as Finish leads to Record, which takes the same
    // mutex.
    bool enabled = true;
    {
        std::lock_guard lock(_mutex);
        enabled = _script->enabled;
    }
    // Whole seconds since the epoch.
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    Finish(response, std::move(arrival), 200,
           {{"enabled", enabled}, {"server_ts", now.count()}, {"flags", json::array()}});
}

// Events are judged one by one: with three events and the second broken, the first and third are
// accepted although the answer is 400. An empty list gives 200.
void CollectorServer::AnswerEvents(httplib::Response& response, Arrival arrival) {
    if (!arrival.body.is_array()) {
        arrival.problems.push_back("the body is not a list of events");
        return Finish(response, std::move(arrival), 400, nullptr);
    }
    // Copied out so that the caller's function runs without the lock held and a later
    // RefuseEventsWhere cannot replace it halfway through the list.
    std::function<bool(const json&)> refuse;
    {
        std::lock_guard lock(_mutex);
        refuse = _script->refuse;
    }
    json errors = json::array();
    for (std::size_t index = 0; index < arrival.body.size(); ++index) {
        const json& event = arrival.body[index];
        RuleBreaks breaks = CategoryEventBreaks(event);
        // Asked only about events that pass the rules, so a real break is not hidden behind a
        // refusal.
        if (breaks.empty() && refuse && refuse(event))
            breaks.push_back({"/", "refused_on_request", "the collector was asked to refuse this event"});
        if (breaks.empty())
            arrival.accepted.push_back(event);
        // An event with several breaks gives several errors with the same index.
        for (const RuleBreak& rule : breaks) {
            errors.push_back({{"event", index}, {"path", rule.path}, {"error_type", rule.errorType}});
            arrival.problems.push_back(EventProblem(index, rule));
        }
    }
    if (errors.empty())
        return Finish(response, std::move(arrival), 200, nullptr);
    Finish(response, std::move(arrival), 400, {{"errors", std::move(errors)}});
}

// Outside the debug endpoint a request that is not scripted to fail gets 204 whatever is wrong
// with it, so its problems show only in the record. The debug endpoint lists them in its answer
// but accepts no events.
void CollectorServer::HandleMeasurement(const httplib::Request& request, httplib::Response& response) {
    const bool debug = !request.matches[1].str().empty();
    Arrival arrival;
    arrival.service = Service::Measurement;
    arrival.endpoint = debug ? "debug/collect" : "collect";
    // The header still has its own name here, since the pre-routing step moves it only for paths
    // under /v2/.
    arrival.gzipped = request.get_header_value("Content-Encoding") == "gzip";
    if (auto failure = ScriptedFailure(Service::Measurement)) {
        arrival.problems.push_back("answered " + std::to_string(*failure) + " as asked");
        return Finish(response, std::move(arrival), *failure, nullptr);
    }
    arrival.body = Parsed(request.body);
    // No early answer for a body that is not JSON: it goes on as null to the request rules below.
    if (arrival.body.is_discarded())
        arrival.body = nullptr;
    RuleBreaks breaks;
    const bool known = request.get_param_value("firebase_app_id") == _keys.firebaseAppId &&
                       request.get_param_value("api_secret") == _keys.apiSecret && !_keys.apiSecret.empty();
    // The validation server does not check the keys; the service drops what comes with wrong ones unsaid.
    if (!known && !debug)
        breaks.push_back({"", "UNKNOWN_STREAM", "firebase_app_id or api_secret is not this stream's"});
    const RuleBreaks whole = MeasurementRequestBreaks(arrival.body);
    breaks.insert(breaks.end(), whole.begin(), whole.end());
    for (const RuleBreak& rule : breaks)
        arrival.problems.push_back(Describe(rule));
    // The events are looked at only when the request as a whole has no break. The lookup relies on
    // the request rules having reported a body without events.
    if (breaks.empty()) {
        const json& events = arrival.body["events"];
        for (std::size_t index = 0; index < events.size(); ++index) {
            const RuleBreaks eventBreaks = MeasurementEventBreaks(events[index]);
            for (const RuleBreak& rule : eventBreaks)
                arrival.problems.push_back(EventProblem(index, rule));
            // Added for the debug answer only; whether an event is accepted depends on its own
            // breaks, not on those of its neighbours.
            breaks.insert(breaks.end(), eventBreaks.begin(), eventBreaks.end());
            if (eventBreaks.empty() && !debug)
                arrival.accepted.push_back(events[index]);
        }
    }
    if (!debug)
        return Finish(response, std::move(arrival), 204, nullptr);
    // Stays an empty list when nothing is wrong, and the status is 200 either way.
    json messages = json::array();
    for (const RuleBreak& rule : breaks)
        messages.push_back({{"fieldPath", rule.path},
                            {"description", rule.description},
                            {"validationCode", rule.errorType}});
    Finish(response, std::move(arrival), 200, {{"validationMessages", std::move(messages)}});
}

// The response is filled in before the arrival is recorded, but httplib sends it only after the
// handler returns. A caller woken by the arrival may therefore run before the client has its
// answer.
void CollectorServer::Finish(httplib::Response& response, Arrival arrival, int status, const json& body) {
    arrival.status = status;
    Answer(response, status, body);
    Record(std::move(arrival));
}

void CollectorServer::Record(Arrival arrival) {
    // Held during printing as well, which keeps the lines of two requests from mixing.
    std::lock_guard lock(_mutex);
    if (_print != nullptr) {
        // Never the address: the game key, app id and secret travel in it.
        *_print << "[" << ServiceName(arrival.service) << "] " << arrival.endpoint << " -> " << arrival.status
                << (arrival.gzipped ? " gzip" : "") << ", " << arrival.accepted.size() << " event(s) taken\n";
        for (const json& event : arrival.accepted)
            *_print << "  " << event.dump() << "\n";
        for (const std::string& problem : arrival.problems)
            *_print << "  refused: " << problem << "\n";
        // Shows the lines at once, even when the stream is buffered.
        _print->flush();
    }
    // Added before the notification, because WaitUntil compares the number of arrivals when it
    // wakes.
    _arrivals.push_back(std::move(arrival));
    _arrived.notify_all();
}

} // namespace Collector
