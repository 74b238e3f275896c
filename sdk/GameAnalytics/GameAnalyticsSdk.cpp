/*
 * Offers the game a static interface that checks each analytics call, writes it down through
 * ServiceRecorder and, when a collector address is set, passes accepted events to a
 * CollectorClient. One process-wide SdkState holds the flags, the custom id and the connection.
 * Initialize checks the keys and opens the connection, so the custom id has to be set before it
 * and events sent after it. An event call passes the Unsent check, then its own validation, and
 * only then reaches the client. App events open and close sessions, while Pump has to be called
 * regularly to drive the client's requests.
 */
#include "sdk/GameAnalytics/GameAnalyticsSdk.h"

#include "engine/Core/Guard.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Platform/AppEvents.h"
#include "engine/Storage/Resources.h"
#include "sdk/Delivery/ClientRuntime.h"
#include "sdk/Delivery/ServiceSettings.h"
#include "sdk/GameAnalytics/CollectorClient.h"
#include "sdk/ServiceRecorder.h"
#include "sdk/ServiceText.h"
#include "sdk/Shielded.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

namespace Sdk::GameAnalytics {
namespace {

using nlohmann::ordered_json;

// Both keys must have exactly these lengths, in hexadecimal digits; ReadKeys also puts the numbers
// into its messages.
constexpr size_t GAME_KEY_LENGTH = 32;
constexpr size_t SECRET_KEY_LENGTH = 40;
// An event id is a list of parts separated by colons. The part length applies to each part alone,
// so the colons do not count.
constexpr size_t MAX_EVENT_ID_PARTS = 5;
constexpr size_t MAX_EVENT_ID_PART_LENGTH = 32;
constexpr size_t MAX_PROGRESSION_LENGTH = 64;
// Counts the fields kept, so fields rejected for their key or value use up none of the 50.
constexpr size_t MAX_CUSTOM_FIELDS = 50;
constexpr size_t MAX_CUSTOM_FIELD_KEY_LENGTH = 64;
constexpr size_t MAX_CUSTOM_FIELD_TEXT_LENGTH = 256;

// The real service's client: only when a collector address is configured, and quit, background and
// foreground end and start its sessions.
struct Connection {
    std::unique_ptr<CollectorClient> client;
    Engine::ListenerId quit;
    Engine::ListenerId background;
    Engine::ListenerId foreground;

    // Runs before the members are destroyed, so the handlers, which hold a reference to the
    // client, are gone while the client still exists.
    ~Connection() {
        Engine::AppEvents::Quitting().Unsubscribe(quit);
        Engine::AppEvents::EnteredBackground().Unsubscribe(background);
        Engine::AppEvents::EnteredForeground().Unsubscribe(foreground);
    }
};

// A default-constructed state is the starting point, and Reset returns to it: not initialised,
// submission on, no custom id, no connection.
struct SdkState {
    bool initialized = false;
    // Kept apart from initialized, so it can be switched before or after Initialize, which leaves
    // it alone.
    bool submissionEnabled = true;
    std::string customId;
    std::unique_ptr<Connection> connection;
};

// Never destroyed: its connection unsubscribes from the app's events, which may be gone by the process's end.
SdkState& SdkInstance() {
    static auto* state = new SdkState;
    return *state;
}

// A validation failure as the service reports it in its own error event.
struct SdkError {
    std::string area;
    std::string action;
    std::string parameter;
    std::string reason;
};

ordered_json ErrorRecord(const SdkError& error) {
    return {{"category", "event_validation"},
            {"area", error.area},
            {"action", error.action},
            {"parameter", error.parameter},
            {"reason", error.reason}};
}

// The call name and frame come first because ordered_json keeps insertion order; the details
// follow. A detail named "call" or "frame" would overwrite these, so callers must avoid both
// names.
void Record(const char* call, const ordered_json& details) {
    ordered_json record = {{"call", call}, {"frame", Engine::Time::FrameCount()}};
    record.update(details);
    ServiceRecorder(GameAnalyticsSdk::SERVICE_NAME).Append(record);
}

bool IsHex(std::string_view text, size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

// Letters, digits, space and - _ . ( ) ! ?, as the service allows in event ids and progression names.
bool IsEventPartCharacter(char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) ||
           std::string_view(" -_.()!?").find(c) != std::string_view::npos;
}

// Empty text fails as well as text that is too long, so each caller gets its non-empty check from
// here.
bool FitsLength(std::string_view text, size_t maxLength) {
    const size_t length = CharacterCount(text);
    return length > 0 && length <= maxLength;
}

bool IsEventPart(std::string_view part, size_t maxLength) {
    return FitsLength(part, maxLength) && std::all_of(part.begin(), part.end(), IsEventPartCharacter);
}

// Empty parts are kept: "a::b" gives "a", "" and "b", and an empty id gives one empty part, so the
// length check can reject them. The parts are views into the caller's text and must not outlive
// it.
std::vector<std::string_view> SplitEventId(std::string_view eventId) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t colon = eventId.find(':', start);
        // For the last part colon is npos, and the huge count that results is cut by substr to the
        // end of the text.
        parts.push_back(eventId.substr(start, colon - start));
        if (colon == std::string_view::npos)
            return parts;
        start = colon + 1;
    }
}

// Lengths are checked for all parts before characters, so an id with both faults reports the
// length. "a:b:c:d:e:f" has six parts and fails as a length error too.
std::optional<SdkError> EventIdError(const std::string& eventId) {
    const auto parts = SplitEventId(eventId);
    const bool lengthsFit = parts.size() <= MAX_EVENT_ID_PARTS &&
                            std::all_of(parts.begin(), parts.end(),
                                        [](auto part) { return FitsLength(part, MAX_EVENT_ID_PART_LENGTH); });
    if (!lengthsFit)
        return SdkError{"design_event", "invalid_event_id_length", "event_id", eventId};
    // IsEventPart repeats the length test, but that has already passed here, so a failure means a
    // character outside the allowed set.
    const bool charactersFit = std::all_of(
        parts.begin(), parts.end(), [](auto part) { return IsEventPart(part, MAX_EVENT_ID_PART_LENGTH); });
    if (!charactersFit)
        return SdkError{"design_event", "invalid_event_id_characters", "event_id", eventId};
    return std::nullopt;
}

std::optional<SdkError> ProgressionError(ProgressionStatus status, const std::string& progression01) {
    // An enum class variable can hold a number that names no enumerator, for example after a cast
    // from an int. Such a status is refused and its number is given as the reason.
    if (status != ProgressionStatus::Start && status != ProgressionStatus::Complete &&
        status != ProgressionStatus::Fail)
        return SdkError{"progression_event", "invalid_progression_status", "progression_status",
                        std::to_string(static_cast<int>(status))};
    if (!FitsLength(progression01, MAX_PROGRESSION_LENGTH))
        return SdkError{"progression_event", "invalid_event_part_length", "progression01", progression01};
    // The length has already passed, so this failure is about characters. A colon is not allowed,
    // which keeps the "Status:name" id built later at exactly two parts.
    if (!IsEventPart(progression01, MAX_PROGRESSION_LENGTH))
        return SdkError{"progression_event", "invalid_event_part_characters", "progression01", progression01};
    return std::nullopt;
}

bool IsCustomFieldKey(const std::string& key) {
    return FitsLength(key, MAX_CUSTOM_FIELD_KEY_LENGTH) && std::all_of(key.begin(), key.end(), [](char c) {
               return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_';
           });
}

// Numbers pass unchecked; texts must be non-empty and within the length limit.
bool IsCustomFieldValue(const CustomFieldValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    return !text || FitsLength(*text, MAX_CUSTOM_FIELD_TEXT_LENGTH);
}

// Keeps the alternative's own type, so a double becomes a JSON number and a string a JSON string.
ordered_json FieldValue(const CustomFieldValue& value) {
    return std::visit([](const auto& v) { return ordered_json(v); }, value);
}

// The fields the service keeps, and an error for each it leaves out.
std::pair<ordered_json, std::vector<SdkError>> CleanCustomFields(const CustomFields& fields) {
    ordered_json kept = ordered_json::object();
    std::vector<SdkError> errors;
    for (const auto& [key, value] : fields) {
        // Tested first, so once 50 fields are kept each later one is reported as over the count,
        // whatever else is wrong with it. Of 52 valid fields with different keys, the first 50
        // stay and two errors are returned.
        if (kept.size() == MAX_CUSTOM_FIELDS)
            errors.push_back({"design_event", "invalid_custom_fields_count", "custom_fields", key});
        else if (!IsCustomFieldKey(key))
            errors.push_back({"design_event", "invalid_custom_field_key", "custom_fields", key});
        else if (!IsCustomFieldValue(value))
            errors.push_back({"design_event", "invalid_custom_field_value", "custom_fields", key});
        else
            kept[key] = FieldValue(value);
    }
    return {std::move(kept), std::move(errors)};
}

// Why an event cannot go out at all: not started, or submission switched off.
std::optional<ordered_json> Unsent() {
    // Checked first, so a call made before Initialize is reported as a refusal even when
    // submission is also off. The two cases use different members, "refusal" and "dropped", to
    // tell them apart in the record.
    if (!SdkInstance().initialized)
        return ordered_json{{"sent", false}, {"refusal", "SDK is not initialized"}};
    if (!SdkInstance().submissionEnabled)
        return ordered_json{{"sent", false}, {"dropped", "event submission disabled"}};
    return std::nullopt;
}

// The two flags go into the initialize record, which can thus say which key was given without
// showing it.
struct Keys {
    bool gameKeySet = false;
    bool secretKeySet = false;
    // Empty when both keys are present and of the service's form. Never holds a key.
    std::string problem;
};

CollectorSettings ReadSettings() {
    const ServiceSettings settings(GameAnalyticsSdk::SETTINGS_ASSET);
    return {settings.Value("collectorUrl", "WATERBLOOM_GA_URL"),
            settings.Value("gameKey", "WATERBLOOM_GA_GAME_KEY"),
            settings.Value("secretKey", "WATERBLOOM_GA_SECRET_KEY")};
}

bool IsSettingsAssetReadable() {
    // Exists guards the load. Text that is not JSON parses to a discarded value, which is no
    // object, so it counts as unreadable.
    return Engine::Resources::Exists(GameAnalyticsSdk::SETTINGS_ASSET) &&
           ordered_json::parse(Engine::Resources::LoadText(GameAnalyticsSdk::SETTINGS_ASSET), nullptr, false)
               .is_object();
}

// Reports the first problem found: the asset, then the game key, then the secret key. The asset is
// blamed only when neither key is set; with a game key from the environment and no asset, the
// message is that the secret key is missing.
Keys ReadKeys(const CollectorSettings& settings) {
    const std::string& gameKey = settings.gameKey;
    const std::string& secretKey = settings.secretKey;
    Keys keys{!gameKey.empty(), !secretKey.empty(), ""};
    // Keys given by the environment need no asset.
    if (!keys.gameKeySet && !keys.secretKeySet && !IsSettingsAssetReadable())
        keys.problem = Engine::Resources::Exists(GameAnalyticsSdk::SETTINGS_ASSET)
                           ? "the settings asset is not a JSON object"
                           : "the settings asset is missing";
    else if (!keys.gameKeySet)
        keys.problem = "the game key is missing";
    else if (!IsHex(gameKey, GAME_KEY_LENGTH))
        keys.problem = "the game key is not " + std::to_string(GAME_KEY_LENGTH) + " hexadecimal characters";
    else if (!keys.secretKeySet)
        keys.problem = "the secret key is missing";
    else if (!IsHex(secretKey, SECRET_KEY_LENGTH))
        keys.problem =
            "the secret key is not " + std::to_string(SECRET_KEY_LENGTH) + " hexadecimal characters";
    return keys;
}

// The text becomes the first part of the progression event id, so changing it changes the ids
// sent.
const char* ToString(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    }
    // Reached for a number outside the enum. It can appear in the call's record, but
    // ProgressionError refuses such a status before an id is built from it.
    return "Undefined";
}

// The browser build has no transport: its client is never made, and what would call one is left out.
#ifdef __EMSCRIPTEN__
void Connect(const CollectorSettings&) {}
// Callers test for null anyway, since a native build has no client either when no collector
// address is set.
CollectorClient* Client() {
    return nullptr;
}
#else
// Ends the session and sends what the outbox holds for a short while; the rest goes at the next launch.
void EndSessionAndFlush(CollectorClient& client) {
    // The end event has to be in the outbox before Flush starts, or it could not go with this
    // flush. EndSession does nothing when no session is open, so quitting from the background adds
    // no second end event.
    client.EndSession();
    client.Flush(std::chrono::steady_clock::now() + ClientRuntime::QuitFlushTime());
}

// Needs the custom id to be in SdkInstance already, as the client takes its user id when it is
// made.
void Connect(const CollectorSettings& settings) {
    auto connection = std::make_unique<Connection>();
    connection->client = std::make_unique<CollectorClient>(
        settings, SdkInstance().customId, DeviceFacts::OfThisDevice(), ClientRuntime::Transport(),
        ClientRuntime::NewRetryPolicy(), ClientRuntime::OutboxFile(GameAnalyticsSdk::SERVICE_NAME));
    // The handlers capture this reference. It stays valid when the connection is moved into the
    // state, because the client is on the heap and only the pointers to it move.
    CollectorClient& client = *connection->client;
    client.StartSession();
    connection->quit = Engine::AppEvents::Quitting().Subscribe([&client] { EndSessionAndFlush(client); });
    connection->background =
        Engine::AppEvents::EnteredBackground().Subscribe([&client] { EndSessionAndFlush(client); });
    connection->foreground =
        Engine::AppEvents::EnteredForeground().Subscribe([&client] { client.StartSession(); });
    // Stored last, so Client returns null until the session is started and the handlers are in
    // place.
    SdkInstance().connection = std::move(connection);
}

CollectorClient* Client() {
    return SdkInstance().connection ? SdkInstance().connection->client.get() : nullptr;
}
#endif

} // namespace

bool GameAnalyticsSdk::Initialize() {
    return Shielded(false, [] {
        // A repeated call returns true and changes nothing, so the settings are not read again and
        // no second session starts.
        if (SdkInstance().initialized) {
            Record("initialize", {{"initialized", true}, {"ignored", "already initialized"}});
            return true;
        }
        const CollectorSettings settings = ReadSettings();
        const Keys keys = ReadKeys(settings);
        // Set before the record is written and before Connect. After a failure it stays false, so
        // Initialize can be called again, for example once the keys are in place.
        SdkInstance().initialized = keys.problem.empty();
        ordered_json details = {{"game_key_set", keys.gameKeySet},
                                {"secret_key_set", keys.secretKeySet},
                                {"initialized", SdkInstance().initialized}};
        if (!SdkInstance().initialized) {
            details["error"] = keys.problem;
            Engine::LogError(std::string("[gameanalytics] cannot start: ") + keys.problem + " (" +
                             SETTINGS_ASSET + ")");
        }
        Record("initialize", details);
        // Without an address the service still counts as started: events are checked and recorded,
        // but there is no client to send them.
        if (SdkInstance().initialized && !settings.url.empty())
            Connect(settings);
        return SdkInstance().initialized;
    });
}

bool GameAnalyticsSdk::IsInitialized() {
    return SdkInstance().initialized;
}

void GameAnalyticsSdk::SetCustomId(const std::string& id) {
    Engine::Guarded([&] {
        // The client copies the id when Initialize makes it, so a later value could not reach
        // events; it is recorded with a note and not stored. After a failed Initialize a new id is
        // still accepted.
        if (SdkInstance().initialized)
            Record("set_custom_id",
                   {{"custom_id", id}, {"ignored", "the custom id is taken only before Initialize"}});
        else {
            SdkInstance().customId = id;
            Record("set_custom_id", {{"custom_id", id}});
        }
    });
}

// Three outcomes: not sent and false, when unstarted, switched off or given a bad id; sent and
// true; or sent and false, when some custom fields were left out. A caller must not read false as
// proof that the event did not go.
bool GameAnalyticsSdk::NewDesignEvent(const std::string& eventId, std::optional<double> value,
                                      const CustomFields& fields, bool mergeFields) {
    return Shielded(false, [&] {
        ordered_json details = {{"event_id", eventId}};
        if (auto unsent = Unsent()) {
            details.update(*unsent);
            Record("design_event", details);
            return false;
        }
        if (auto error = EventIdError(eventId)) {
            details.update({{"sent", false}, {"sdk_errors", ordered_json::array({ErrorRecord(*error)})}});
            Record("design_event", details);
            return false;
        }
        auto [kept, errors] = CleanCustomFields(fields);
        // Called before kept is moved into the record below; the other order would hand the client
        // an emptied object.
        if (CollectorClient* client = Client())
            client->AddDesign(eventId, value, kept);
        // The record shows an absent value as null, while the client leaves it out of the event.
        details.update({{"value", value ? ordered_json(*value) : ordered_json(nullptr)},
                        {"custom_fields", std::move(kept)},
                        {"merge_fields", mergeFields},
                        {"sent", true}});
        if (!errors.empty()) {
            ordered_json list = ordered_json::array();
            for (const SdkError& error : errors)
                list.push_back(ErrorRecord(error));
            details["sdk_errors"] = std::move(list);
        }
        Record("design_event", details);
        // One rejected field is enough to answer false, though "sent" is recorded as true.
        return errors.empty();
    });
}

bool GameAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                           std::optional<int32_t> score) {
    return Shielded(false, [&] {
        ordered_json details = {{"status", ToString(status)}, {"progression01", progression01}};
        if (auto unsent = Unsent()) {
            details.update(*unsent);
            Record("progression_event", details);
            return false;
        }
        if (auto error = ProgressionError(status, progression01)) {
            details.update({{"sent", false}, {"sdk_errors", ordered_json::array({ErrorRecord(*error)})}});
            Record("progression_event", details);
            return false;
        }
        // Start with "level1" becomes the event id "Start:level1". The status is known to be valid
        // here, so the first part is Start, Complete or Fail.
        if (CollectorClient* client = Client())
            client->AddProgression(std::string(ToString(status)) + ":" + progression01, score);
        details.update({{"score", score ? ordered_json(*score) : ordered_json(nullptr)}, {"sent", true}});
        Record("progression_event", details);
        return true;
    });
}

// Read by Unsent at each event call, so a change applies from the next event on. Events dropped
// while it is off are not kept for later.
void GameAnalyticsSdk::SetEnabledEventSubmission(bool enabled) {
    Engine::Guarded([&] {
        SdkInstance().submissionEnabled = enabled;
        Record("set_enabled_event_submission", {{"enabled", enabled}});
    });
}

void GameAnalyticsSdk::Pump() {
    Engine::Guarded([] {
        if (CollectorClient* client = Client())
            client->Pump();
    });
}

ClientStatus GameAnalyticsSdk::Status() {
    // Client returns null before a successful Initialize and when no collector is configured; a
    // default ClientStatus then stands for no client.
    const CollectorClient* client = Client();
    return client ? client->Status() : ClientStatus{};
}

void GameAnalyticsSdk::Reset() {
    // Assigning a fresh state destroys the old connection, which unsubscribes its handlers and
    // then deletes the client. No session_end event is added on this path, and Initialize is
    // needed again before events are accepted.
    SdkInstance() = SdkState{};
}

} // namespace Sdk::GameAnalytics
