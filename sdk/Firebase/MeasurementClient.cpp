/*
 * Turns events into requests to the collect address and judges the answers. Add stores each event
 * in the outbox as JSON text, together with the user id set at that moment; NextDelivery later
 * packs the oldest entries of one user into a request, and Judge decides whether a failed one is
 * worth repeating. The app instance id is kept in the outbox as well, so that later clients with
 * the same outbox go on using it.
 */
#include "sdk/Firebase/MeasurementClient.h"

#include "engine/Core/Log.h"

#include <cctype>
#include <random>
#include <utility>

namespace Sdk::Firebase {
namespace {

using nlohmann::json;

constexpr const char* APP_INSTANCE_KEY = "app_instance_id";
constexpr const char* LABEL = "firebase collect";

std::string NewAppInstanceId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    // Both ends of the distribution are included, so 0 to 15 covers the sixteen digits exactly; 32
    // of them make 128 random bits.
    for (int i = 0; i < 32; ++i)
        id += "0123456789abcdef"[digit(device)];
    return id;
}

json ParametersOf(const std::vector<Parameter>& parameters) {
    // Starts as an object so that an event without parameters sends {} and not null. A repeated
    // name keeps its last value.
    json params = json::object();
    for (const Parameter& parameter : parameters)
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    return params;
}

// Query values are percent-encoded (RFC 3986): the app id holds ':' and a secret may hold anything.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        // A plain char may be negative, which std::isalnum must not be given and which would spoil
        // the table indexes below.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += c;
        } else {
            escaped += '%';
            // High half first: ':' is 0x3A, so it becomes "%3A".
            escaped += "0123456789ABCDEF"[byte >> 4];
            escaped += "0123456789ABCDEF"[byte & 15];
        }
    }
    return escaped;
}

// No answer, a server error, a timeout (408) or too many requests (429) may pass with time;
// another refusal, such as 400, would meet the same request again.
bool IsRetryable(const Http::HttpResponse& response) {
    return response.outcome != Http::HttpOutcome::Answered || response.status >= 500 ||
           response.status == 408 || response.status == 429;
}

} // namespace

// The base is initialised before the members, so it reads settings.url before settings is moved
// from.
MeasurementClient::MeasurementClient(MeasurementSettings settings, Http::IHttpTransport& transport,
                                     RetryPolicy retry, const std::filesystem::path& outboxFile)
    : ServiceClient("firebase", settings.url, transport, retry, outboxFile), _settings(std::move(settings)) {
    _appInstanceId = _outbox.Value(APP_INSTANCE_KEY).value_or("");
    if (_appInstanceId.empty()) {
        _appInstanceId = NewAppInstanceId();
        _outbox.SetValue(APP_INSTANCE_KEY, _appInstanceId);
    }
}

void MeasurementClient::Add(const std::string& name, const std::vector<Parameter>& parameters) {
    // The user id is stored with the event, so a later change of user does not relabel events
    // already queued.
    const json entry = {{"user_id", _userId},
                        {"event", {{"name", name}, {"params", ParametersOf(parameters)}}}};
    _outbox.Add(entry.dump());
}

Http::HttpRequest MeasurementClient::Request(const std::string& userId, json events) const {
    json body = {{"app_instance_id", _appInstanceId}, {"events", std::move(events)}};
    if (!userId.empty())
        body["user_id"] = userId;
    Http::HttpRequest request;
    // The finished address contains the secret, so it must be kept out of logs; the label names
    // the request instead.
    request.url = _settings.url + "/mp/collect?firebase_app_id=" + Escaped(_settings.firebaseAppId) +
                  "&api_secret=" + Escaped(_settings.apiSecret);
    request.headers = {{"Content-Type", "application/json"}};
    request.body = body.dump();
    request.label = LABEL;
    return request;
}

std::optional<Delivery> MeasurementClient::NextDelivery(const Outbox& outbox) {
    if (outbox.Size() == 0)
        return std::nullopt;
    Delivery delivery;
    json events = json::array();
    std::optional<std::string> userId;
    // Events of one user only: a request names one user, and the user id changes rarely.
    for (const Outbox::Entry& entry : outbox.Oldest(MAX_EVENTS_PER_REQUEST)) {
        // Text that does not parse gives a discarded value instead of an exception, and the entry
        // counts as unreadable.
        const json stored = json::parse(entry.body, nullptr, false);
        const bool readable = stored.is_object() && stored.contains("event");
        // An unreadable entry takes the user of the batch so far, so it does not split the batch;
        // its id is listed although it adds no event.
        const std::string user = readable ? stored.value("user_id", "") : userId.value_or("");
        // Entries of users A, A, B give a request with the two events of A; that of B waits for a
        // later one.
        if (userId && user != *userId)
            break;
        userId = user;
        delivery.entryIds.push_back(entry.id);
        if (readable)
            events.push_back(stored["event"]);
    }
    if (delivery.entryIds.empty())
        return std::nullopt;
    delivery.request = Request(userId.value_or(""), std::move(events));
    return delivery;
}

Judgement MeasurementClient::Judge(const Delivery& delivery, const Http::HttpResponse& response) {
    if (response.outcome == Http::HttpOutcome::Answered && response.status >= 200 && response.status < 300)
        return {};
    const bool retry = IsRetryable(response);
    std::string error =
        response.outcome == Http::HttpOutcome::Answered
            ? "collect: answered " + std::to_string(response.status)
            : "collect: " + (response.error.empty() ? std::string("no answer") : response.error);
    // The retry test comes first, so a retried error is not entered in the set. The text includes
    // the status, so 400 and 403 are each logged once.
    if (!retry && _loggedErrors.insert(error).second)
        Engine::LogError("[firebase] " + error + "; " + std::to_string(delivery.entryIds.size()) +
                         " events dropped, as the service will not take them again (logged once)");
    return {retry, std::move(error)};
}

} // namespace Sdk::Firebase
