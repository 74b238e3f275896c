/*
 * Turns game events into signed, gzipped requests for a collector service and interprets the
 * answers. Public calls build small JSON events; Add stamps them with user, device and session
 * data and stores them as text in the outbox. NextDelivery sends an init request until one
 * succeeds, then batches of stored events, and Judge decides whether a request is tried again. The
 * init answer supplies the clock offset that NextDelivery adds to each event as it is sent.
 * Session and install ids live in the outbox's values, so they carry over between launches.
 */
#include "sdk/GameAnalytics/CollectorClient.h"

#include "engine/Core/Log.h"
#include "sdk/Http/Gzip.h"
#include "sdk/Http/Signature.h"

#include <sys/utsname.h>

#include <cstdio>
#include <random>
#include <utility>

namespace Sdk::GameAnalytics {
namespace {

using json = nlohmann::ordered_json;

// Also the end of the request label, by which Judge tells an init answer from an events answer.
constexpr const char* INIT_ENDPOINT = "init";
constexpr const char* EVENTS_ENDPOINT = "events";
constexpr const char* SESSION_NUMBER_KEY = "session_num";
constexpr const char* USER_ID_KEY = "user_id";

// Wall-clock time, because it is compared with the service's server_ts; session length uses the
// steady clock instead.
int64_t DeviceSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A version-4 id of the client's own: the game's random stream stays untouched, so seeded runs replay.
std::string NewId() {
    static std::mt19937_64 random{std::random_device{}()};
    // Bits 12 to 15 are cleared and set to 4, the version digit that opens the third group.
    const uint64_t high = (random() & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
    // The top two bits become binary 10, so the fourth group starts with 8, 9, a or b.
    const uint64_t low = (random() & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
    // 32 digits, 4 hyphens and the terminating zero make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffULL));
    return text;
}

// The service takes an OS version as the platform and up to three numbers: "linux 6.1.0".
std::string OsVersion(const std::string& platform, const std::string& release) {
    std::string version;
    int parts = 0;
    for (size_t i = 0; i < release.size() && parts < 3;) {
        size_t end = i;
        while (end < release.size() && release[end] >= '0' && release[end] <= '9')
            ++end;
        if (end == i)
            break;
        // The dot is written only once a further number is found, so "6.x" gives "6" and not "6.".
        if (parts++ > 0)
            version += '.';
        version += release.substr(i, end - i);
        if (end >= release.size() || release[end] != '.')
            break;
        i = end + 1;
    }
    std::string text = platform;
    text += ' ';
    // A release that does not start with a digit leaves no version, and "linux 0" is returned.
    text += version.empty() ? "0" : version;
    return text;
}

bool IsSuccess(int status) {
    return status >= 200 && status < 300;
}

// Answers that may go another way next time: the service busy or away, or the keys not yet right.
bool IsRetryable(int status) {
    return status >= 500 || status == 401 || status == 403 || status == 408 || status == 429;
}

// Without an answer there is no status to report, so the transport's own error text is used, or
// "no answer" when it gave none.
std::string AnswerError(const Http::HttpResponse& response) {
    if (response.outcome != Http::HttpOutcome::Answered)
        return response.error.empty() ? "no answer" : response.error;
    return "answered " + std::to_string(response.status);
}

} // namespace

DeviceFacts DeviceFacts::OfThisDevice() {
    // Zeroed first, so if uname fails the texts are empty and the OS version becomes "linux 0".
    utsname system{};
    uname(&system);
    // The values follow the order in which DeviceFacts declares its fields: platform, OS version,
    // manufacturer, device, build.
    return {"linux", OsVersion("linux", system.release), "unknown", system.machine, WATERBLOOM_VERSION};
}

// The base class is initialised before the members, so settings.url is read before settings is
// moved into _settings.
CollectorClient::CollectorClient(CollectorSettings settings, std::string userId, DeviceFacts device,
                                 Http::IHttpTransport& transport, RetryPolicy retry,
                                 const std::filesystem::path& outboxFile)
    : ServiceClient("gameanalytics", settings.url, transport, retry, outboxFile),
      _settings(std::move(settings)), _userId(std::move(userId)), _device(std::move(device)) {
    // The service needs a user on every event: without the game's own id, one of this install's.
    if (_userId.empty()) {
        // A stored id wins over the new one, so the same install keeps its user across launches;
        // writing it back changes nothing then.
        _userId = _outbox.Value(USER_ID_KEY).value_or(NewId());
        _outbox.SetValue(USER_ID_KEY, _userId);
    }
}

// Does nothing while a session runs, so a launch followed by a foreground event counts one
// session. The number is one above the stored one: 1 on a fresh outbox, 8 after a stored 7.
void CollectorClient::StartSession() {
    if (_sessionStart)
        return;
    _sessionNumber = std::stoll(_outbox.Value(SESSION_NUMBER_KEY).value_or("0")) + 1;
    _outbox.SetValue(SESSION_NUMBER_KEY, std::to_string(_sessionNumber));
    _sessionId = NewId();
    // Id, number and start time must be set before Add, which copies the id and number into the
    // "user" event.
    _sessionStart = std::chrono::steady_clock::now();
    Add({{"category", "user"}});
}

void CollectorClient::EndSession() {
    if (!_sessionStart)
        return;
    const auto length =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - *_sessionStart);
    // Added while the session is still open. After a reset, Add would start a new session and the
    // end event would carry that one's id.
    Add({{"category", "session_end"}, {"length", length.count()}});
    _sessionStart.reset();
}

// Value and custom fields are left out of the event, not sent as null or empty, when the caller
// gave none.
void CollectorClient::AddDesign(const std::string& eventId, std::optional<double> value,
                                const json& customFields) {
    json event = {{"category", "design"}, {"event_id", eventId}};
    if (value)
        event["value"] = *value;
    if (!customFields.empty())
        event["custom_fields"] = customFields;
    Add(std::move(event));
}

void CollectorClient::AddProgression(const std::string& eventId, std::optional<int32_t> score) {
    json event = {{"category", "progression"}, {"event_id", eventId}};
    if (score)
        event["score"] = *score;
    Add(std::move(event));
}

// Common end of every event. The exemption for "user" lets StartSession call Add itself; a design
// event with no open session first queues a "user" event, then takes the new session's id.
void CollectorClient::Add(json event) {
    // Events between two sessions (a background) still need a session to belong to.
    if (!_sessionStart && event.value("category", "") != "user")
        StartSession();
    event.update({{"v", 2},
                  {"user_id", _userId},
                  {"client_ts", DeviceSeconds()},
                  {"sdk_version", SDK_VERSION},
                  {"os_version", _device.osVersion},
                  {"manufacturer", _device.manufacturer},
                  {"device", _device.device},
                  {"platform", _device.platform},
                  {"session_id", _sessionId},
                  {"session_num", _sessionNumber},
                  {"build", _device.build}});
    // Stored with device time; the server offset may not be known yet.
    _outbox.Add(event.dump());
}

json CollectorClient::InitBody() const {
    return {{"platform", _device.platform}, {"os_version", _device.osVersion}, {"sdk_version", SDK_VERSION}};
}

// The body is compressed before the headers are built because the signature covers the gzipped
// bytes, not the JSON text.
Http::HttpRequest CollectorClient::Signed(const char* endpoint, const std::string& json) const {
    Http::HttpRequest request;
    request.url = _settings.url + "/v2/" + _settings.gameKey + "/" + endpoint;
    request.body = Http::Gzip(json);
    request.headers = {{"Content-Type", "application/json"},
                       {"Content-Encoding", "gzip"},
                       {"Authorization", Http::HmacSha256Base64(_settings.secretKey, request.body)}};
    request.label = std::string("gameanalytics ") + endpoint;
    return request;
}

std::optional<Delivery> CollectorClient::NextDelivery(const Outbox& outbox) {
    // The init request names no outbox entries, so its outcome removes no events.
    if (!_initialized)
        return Delivery{Signed(INIT_ENDPOINT, InitBody().dump()), {}};
    if (outbox.Size() == 0)
        return std::nullopt;
    Delivery delivery;
    json events = json::array();
    for (Outbox::Entry& entry : outbox.Oldest(EVENTS_PER_REQUEST)) {
        // Noted before parsing, so an unreadable entry still belongs to the batch and leaves with
        // it.
        delivery.entryIds.push_back(entry.id);
        // An entry that no longer reads (a torn disk) is let go with the batch instead of blocking it.
        json event = json::parse(entry.body, nullptr, false);
        if (!event.is_object())
            continue;
        // With a device clock at 1000 and server_ts at 1030 the offset is 30, and an event stored
        // at 990 goes out as 1020. The change is made to the parsed copy, so a retry does not add
        // the offset twice.
        event["client_ts"] = event.value("client_ts", int64_t{0}) + _serverOffset;
        events.push_back(std::move(event));
    }
    if (delivery.entryIds.empty())
        return std::nullopt;
    delivery.request = Signed(EVENTS_ENDPOINT, events.dump());
    return delivery;
}

// Success and 400 are settled first. What remains is retried if no answer came or the status is
// retryable; otherwise the batch is given up, and each distinct error is logged once.
Judgement CollectorClient::Judge(const Delivery& delivery, const Http::HttpResponse& response) {
    if (delivery.request.label.ends_with(INIT_ENDPOINT))
        return JudgeInit(response);
    if (response.outcome == Http::HttpOutcome::Answered && IsSuccess(response.status))
        return {};
    if (response.outcome == Http::HttpOutcome::Answered && response.status == 400)
        return JudgeRefusals(delivery, response);
    const bool retry = response.outcome != Http::HttpOutcome::Answered || IsRetryable(response.status);
    std::string error = "events: " + AnswerError(response);
    if (!retry && _loggedRefusals.insert(error).second)
        Engine::LogError("[gameanalytics] " + error + "; the batch is dropped");
    return {retry, std::move(error)};
}

// Any failure here asks for a retry, even a status such as 404, because no event can go until init
// has succeeded.
Judgement CollectorClient::JudgeInit(const Http::HttpResponse& response) {
    if (response.outcome != Http::HttpOutcome::Answered || !IsSuccess(response.status))
        return {true, "init: " + AnswerError(response)};
    // Parsing without exceptions gives a discarded value for bad JSON, which the object check then
    // rejects.
    const json answer = json::parse(response.body, nullptr, false);
    if (!answer.is_object())
        return {true, "init: the answer is not a JSON object"};
    _initialized = true;
    // An answer that lacks "enabled" counts as enabled.
    _enabled = answer.value("enabled", true);
    if (const auto serverTs = answer.find("server_ts"); serverTs != answer.end() && serverTs->is_number())
        _serverOffset = serverTs->get<int64_t>() - DeviceSeconds();
    if (!_enabled) {
        Engine::LogWarning("[gameanalytics] the service answered init with enabled false: nothing is sent");
        return {false, "the service is not enabled for this game"};
    }
    return {};
}

// No path here asks for a retry: the same batch would be refused again. The returned error names
// the last refusal in the list, or just the 400 when the list is empty.
Judgement CollectorClient::JudgeRefusals(const Delivery& delivery, const Http::HttpResponse& response) {
    const json answer = json::parse(response.body, nullptr, false);
    // The contains check must come first, since reading a missing key of a const JSON object is
    // undefined.
    const json* errors = answer.is_object() && answer.contains("errors") ? &answer["errors"] : nullptr;
    std::string error = "events: answered 400";
    if (!errors || !errors->is_array()) {
        if (_loggedRefusals.insert(error).second)
            Engine::LogError("[gameanalytics] the service refused a whole batch of " +
                             std::to_string(delivery.entryIds.size()) + " events without saying why");
        return {false, std::move(error)};
    }
    for (const json& refusal : *errors) {
        const std::string kind = refusal.value("error_type", "unknown") + " at " + refusal.value("path", "?");
        error = "refused: " + kind;
        // The set is keyed by error type and path, so the same type at another path is logged
        // separately.
        if (_loggedRefusals.insert(kind).second)
            Engine::LogError("[gameanalytics] the service refused an event (" + kind +
                             "); events refused so are dropped, this is logged once");
    }
    return {false, std::move(error)};
}

} // namespace Sdk::GameAnalytics
