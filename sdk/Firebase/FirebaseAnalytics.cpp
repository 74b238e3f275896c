/*
 * Screens each logged event against the limits on names, counts and lengths, records the outcome
 * locally and, when an address is configured, queues the event with a measurement client. LogEvent
 * screens once, and both the record and the forwarded event are built from that one result;
 * Refusal runs the same screening and only returns the reasons. The collection switch and the
 * client live in one shared state, whose mutex is taken at the entry points and in the quit
 * handler, while the helpers below them rely on it being held. The client is made on first use,
 * and Pump then keeps its requests moving.
 */
#include "sdk/Firebase/FirebaseAnalytics.h"

#include "engine/Platform/AppEvents.h"
#include "sdk/Delivery/ClientRuntime.h"
#include "sdk/Delivery/ServiceSettings.h"
#include "sdk/Firebase/MeasurementClient.h"
#include "sdk/ServiceRecorder.h"
#include "sdk/ServiceText.h"
#include "sdk/Shielded.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

namespace Sdk::Firebase {
namespace {

using nlohmann::ordered_json;

// The service's own error codes, as it reports them in a firebase_error parameter.
enum class ErrorCode {
    // These numbers go out unchanged as the firebase_error value, so they must not be renumbered.
    InvalidEventName = 2,
    InvalidParameterName = 3,
    ParameterValueTooLong = 4,
    TooManyParameters = 5,
    ReservedEventName = 13,
    ReservedParameterName = 14,
};

// Compared with case: "ga_level" is reserved, "GA_level" is not.
constexpr std::array<std::string_view, 3> RESERVED_PREFIXES = {"firebase_", "google_", "ga_"};
// The names of the service's own events, which it drops when an app logs them.
constexpr std::array<std::string_view, 31> RESERVED_EVENT_NAMES = {
    "ad_activeview",
    "ad_click",
    "ad_exposure",
    "ad_query",
    "ad_reward",
    "adunit_exposure",
    "app_background",
    "app_clear_data",
    "app_exception",
    "app_remove",
    "app_store_refund",
    "app_store_subscription_cancel",
    "app_store_subscription_convert",
    "app_store_subscription_renew",
    "app_update",
    "app_upgrade",
    "dynamic_link_app_open",
    "dynamic_link_app_update",
    "dynamic_link_first_open",
    "error",
    "first_open",
    "first_visit",
    "in_app_purchase",
    "notification_dismiss",
    "notification_foreground",
    "notification_open",
    "notification_receive",
    "os_update",
    "session_start",
    "session_start_with_rollout",
    "user_engagement",
};

// One broken rule. The code and value travel in the event's parameters, while the reason goes only
// into the local record and the answer of Refusal.
struct Fault {
    ErrorCode code;
    // The firebase_error_value the service adds, when it names what was wrong.
    std::optional<std::string> value;
    std::string reason;
};

// What goes out for one event: the event as sent, or the service's error event in its place.
struct Screening {
    // The parameters that passed, in the order given; empty when eventFault is set, as they are
    // not looked at then.
    std::vector<Parameter> sent;
    std::optional<Fault> eventFault;
    // Only the first parameter fault is reported in the event, as the service adds one firebase_error.
    std::vector<Fault> parameterFaults;
};

// The real service's client, only when a measurement address is configured; a quit sends what is left for a
// short while.
struct Connection {
    // Held by pointer so that its address stays the same for the quit handler, which keeps a
    // reference to it.
    std::unique_ptr<MeasurementClient> client;
    Engine::ListenerId quit;

    // A destructor's body runs before the members are destroyed, so the handler is gone before the
    // client it refers to.
    ~Connection() { Engine::AppEvents::Quitting().Unsubscribe(quit); }
};

struct AnalyticsState {
    // Guards all the fields below. It is not recursive, so a helper called with it held must not
    // lock it again.
    std::mutex mutex;
    bool collectionEnabled = true;
    // Looked for once, on first use.
    bool isConnectionChecked = false;
    // Null both before the first look and when no address is configured; isConnectionChecked tells
    // the two apart.
    std::unique_ptr<Connection> connection;
};

// Never destroyed: a dependency check's continuation may still call in while the process ends.
AnalyticsState& AnalyticsInstance() {
    static auto* state = new AnalyticsState;
    return *state;
}

// Built by appends: GCC 12 warns falsely (-Wrestrict) on a literal + string + literal chain at -O2.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// Empty when the name is well formed, else what is wrong with it.
std::string NameProblem(const std::string& name) {
    // Counted in characters, not bytes, and checked first, so that the front() below has a
    // character to read.
    const size_t length = CharacterCount(name);
    if (length == 0 || length > FirebaseAnalytics::MAX_NAME_LENGTH)
        return "must be 1 to " + std::to_string(FirebaseAnalytics::MAX_NAME_LENGTH) + " characters long";
    if (!IsAsciiLetter(name.front()))
        return "must start with a letter";
    if (!std::all_of(name.begin(), name.end(),
                     [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; }))
        return "may hold only letters, digits and underscores";
    return {};
}

// The view returned points into a string literal, so it outlives the name that was checked.
std::optional<std::string_view> ReservedPrefix(const std::string& name) {
    for (std::string_view prefix : RESERVED_PREFIXES)
        if (name.starts_with(prefix))
            return prefix;
    return std::nullopt;
}

// An event or parameter name's fault, under the service's code for that kind of name.
std::optional<Fault> NameFault(const char* kind, const std::string& name, ErrorCode invalid,
                               ErrorCode reserved) {
    // The shape of the name is judged before its prefix, so a name with both faults gets the
    // invalid code: the event "ga_bad-name" is reported as 2, not 13.
    const std::string named = std::string(kind) + " " + Quoted(name);
    if (std::string problem = NameProblem(name); !problem.empty())
        return Fault{invalid, name, named + " " + problem};
    if (auto prefix = ReservedPrefix(name))
        return Fault{reserved, name, named + " uses the reserved prefix " + Quoted(*prefix)};
    return std::nullopt;
}

std::optional<Fault> EventNameFault(const std::string& name) {
    if (auto fault = NameFault("event name", name, ErrorCode::InvalidEventName, ErrorCode::ReservedEventName))
        return fault;
    // Reached only by well-formed names without a reserved prefix; an exact match with the list
    // gives the same code 13 as a prefix does.
    if (std::find(RESERVED_EVENT_NAMES.begin(), RESERVED_EVENT_NAMES.end(), name) !=
        RESERVED_EVENT_NAMES.end())
        return Fault{ErrorCode::ReservedEventName, name, "event name " + Quoted(name) + " is reserved"};
    return std::nullopt;
}

std::optional<Fault> ParameterFault(const Parameter& parameter) {
    if (auto fault = NameFault("parameter name", parameter.name, ErrorCode::InvalidParameterName,
                               ErrorCode::ReservedParameterName))
        return fault;
    // Null for the two number kinds, which have no length limit. A text of exactly 100 characters
    // still passes; 101 is a fault.
    const auto* text = std::get_if<std::string>(&parameter.value);
    if (text && CharacterCount(*text) > FirebaseAnalytics::MAX_TEXT_VALUE_LENGTH)
        return Fault{ErrorCode::ParameterValueTooLong, parameter.name,
                     "value of parameter " + Quoted(parameter.name) + " is longer than " +
                         std::to_string(FirebaseAnalytics::MAX_TEXT_VALUE_LENGTH) + " characters"};
    return std::nullopt;
}

Screening Screen(const std::string& name, const std::vector<Parameter>& parameters) {
    Screening screening;
    screening.eventFault = EventNameFault(name);
    // A refused event name ends the screening, so its parameters add no faults of their own.
    if (screening.eventFault)
        return screening;
    for (size_t i = 0; i < parameters.size(); ++i) {
        // Counts the parameters given, not those accepted: of 30, the first 25 are screened, then
        // the 26th adds one fault that names all 30 and ends the loop. The refused ones among the
        // first 25 do not make room for later ones.
        if (i == FirebaseAnalytics::MAX_PARAMETERS) {
            screening.parameterFaults.push_back({ErrorCode::TooManyParameters, std::nullopt,
                                                 std::to_string(parameters.size()) +
                                                     " parameters, more than " +
                                                     std::to_string(FirebaseAnalytics::MAX_PARAMETERS)});
            break;
        }
        if (auto fault = ParameterFault(parameters[i]))
            screening.parameterFaults.push_back(std::move(*fault));
        else
            screening.sent.push_back(parameters[i]);
    }
    return screening;
}

// Empty means that nothing was refused, which Refusal passes on as its answer. Several parameter
// faults are joined in order, as "first; second".
std::string Reasons(const Screening& screening) {
    if (screening.eventFault)
        return screening.eventFault->reason;
    std::string reasons;
    for (const Fault& fault : screening.parameterFaults)
        reasons += (reasons.empty() ? "" : "; ") + fault.reason;
    return reasons;
}

std::vector<Parameter> ErrorParameters(const Fault& fault) {
    std::vector<Parameter> parameters = {{"firebase_error", static_cast<int64_t>(fault.code)}};
    // A count fault names no single parameter and has no value. A refused name may itself be
    // overlong, so it is cut to the limit for text values.
    if (fault.value)
        parameters.push_back({"firebase_error_value",
                              TruncateCharacters(*fault.value, FirebaseAnalytics::MAX_TEXT_VALUE_LENGTH)});
    return parameters;
}

// The key names the kind of the value, so that the integer 1 and the double 1.0 stay distinct in
// the record.
ordered_json ParameterRecord(const Parameter& parameter) {
    ordered_json record = {{"name", parameter.name}};
    std::visit(
        [&record](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int64_t>)
                record["int"] = value;
            else if constexpr (std::is_same_v<T, double>)
                record["double"] = value;
            else
                record["text"] = value;
        },
        parameter.value);
    return record;
}

ordered_json EventRecord(const std::string& name, const std::vector<Parameter>& parameters) {
    // Made an array explicitly, so that an event without parameters is recorded with [] and not
    // null.
    ordered_json list = ordered_json::array();
    for (const Parameter& parameter : parameters)
        list.push_back(ParameterRecord(parameter));
    return {{"call", "log_event"}, {"name", name}, {"parameters", std::move(list)}};
}

// What the service sends for the event: a refused event becomes its error event, a refused parameter
// leaves the event with the service's error parameters in its place.
ordered_json SentRecord(const std::string& name, const Screening& screening) {
    // The event "bad-name" is recorded as "error" with firebase_error 2 and firebase_error_value
    // "bad-name"; its own parameters are left out.
    if (screening.eventFault) {
        ordered_json record = EventRecord("error", ErrorParameters(*screening.eventFault));
        record["refusal"] = Reasons(screening);
        return record;
    }
    // Copied, because Forward still needs the screening as it was.
    std::vector<Parameter> sent = screening.sent;
    if (!screening.parameterFaults.empty()) {
        const auto errors = ErrorParameters(screening.parameterFaults.front());
        sent.insert(sent.end(), errors.begin(), errors.end());
    }
    ordered_json record = EventRecord(name, sent);
    // The refusal text lists every parameter fault, while the event itself carries only the first.
    // For a parameter "9lives" that comes first, the event gets firebase_error 3 and the value
    // "9lives".
    if (!screening.parameterFaults.empty())
        record["refusal"] = Reasons(screening);
    return record;
}

void Record(const ordered_json& record) {
    ServiceRecorder(FirebaseAnalytics::SERVICE_NAME).Append(record);
}

MeasurementSettings ReadSettings() {
    const ServiceSettings settings(FirebaseAnalytics::SETTINGS_ASSET);
    // Matched by position: address, app id, secret. Each one is looked up separately, so a
    // variable may replace one and leave the other two to the asset.
    return {settings.Value("measurementUrl", "WATERBLOOM_MP_URL"),
            settings.Value("firebaseAppId", "WATERBLOOM_MP_APP_ID"),
            settings.Value("apiSecret", "WATERBLOOM_MP_API_SECRET")};
}

void FlushBeforeQuit(MeasurementClient& client) {
    // Takes the lock itself, so the quit event must not be raised by code that already holds it.
    // Other calls wait until the flush returns.
    std::lock_guard lock(AnalyticsInstance().mutex);
    client.Flush(std::chrono::steady_clock::now() + ClientRuntime::QuitFlushTime());
}

// Called with the state's lock held. The browser build has no transport: its client is never made, and what
// would call one is left out.
MeasurementClient* Client() {
#ifdef __EMSCRIPTEN__
    return nullptr;
#else
    AnalyticsState& state = AnalyticsInstance();
    if (!state.isConnectionChecked) {
        // Set before the settings are read, so an empty address or an exception while the client
        // is made is not tried again at every call; only Reset allows another look.
        state.isConnectionChecked = true;
        const MeasurementSettings settings = ReadSettings();
        if (!settings.url.empty()) {
            auto connection = std::make_unique<Connection>();
            connection->client = std::make_unique<MeasurementClient>(
                settings, ClientRuntime::Transport(), ClientRuntime::NewRetryPolicy(),
                ClientRuntime::OutboxFile(FirebaseAnalytics::SERVICE_NAME));
            // Refers to the client on the heap, not to the local connection, so moving the
            // connection into the state leaves the handler's reference valid.
            MeasurementClient& client = *connection->client;
            connection->quit =
                Engine::AppEvents::Quitting().Subscribe([&client] { FlushBeforeQuit(client); });
            state.connection = std::move(connection);
        }
    }
    return state.connection ? state.connection->client.get() : nullptr;
#endif
}

// What the service sends in place of the event, when it sends the event at all: its own error event is
// not passed on, as the protocol reserves the name.
void Forward(const std::string& name, const Screening& screening) {
    MeasurementClient* client = Client();
    if (!client || screening.eventFault)
        return;
    // Built from the same screening as the record, so what is queued has the same parameters, in
    // the same order, as what was recorded.
    std::vector<Parameter> sent = screening.sent;
    if (!screening.parameterFaults.empty()) {
        const auto errors = ErrorParameters(screening.parameterFaults.front());
        sent.insert(sent.end(), errors.begin(), errors.end());
    }
    client->Add(name, sent);
}

} // namespace

bool FirebaseAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    return Shielded(false, [&] {
        AnalyticsState& state = AnalyticsInstance();
        // Held from the collection check to the forwarding, so events logged on several threads
        // are recorded and queued in the same order.
        std::lock_guard lock(state.mutex);
        if (!state.collectionEnabled) {
            Record({{"call", "log_event"}, {"name", name}, {"dropped", "analytics collection disabled"}});
            return false;
        }
        const Screening screening = Screen(name, parameters);
        Record(SentRecord(name, screening));
        Forward(name, screening);
        // Judges the event alone: true says nothing about delivery and is also returned when there
        // is no client.
        return !screening.eventFault && screening.parameterFaults.empty();
    });
}

std::string FirebaseAnalytics::Refusal(const std::string& name, const std::vector<Parameter>& parameters) {
    // Takes no lock, as the screening reads only its arguments and constants.
    return Shielded(std::string(), [&] { return Reasons(Screen(name, parameters)); });
}

void FirebaseAnalytics::SetUserId(const std::string& id) {
    Engine::Guarded([&] {
        std::lock_guard lock(AnalyticsInstance().mutex);
        // An id of 256 characters is taken and one of 257 refused. The refusal is recorded without
        // the id, and the client keeps the id it had.
        if (CharacterCount(id) > MAX_USER_ID_LENGTH) {
            Record(
                {{"call", "set_user_id"},
                 {"refusal", "user id longer than " + std::to_string(MAX_USER_ID_LENGTH) + " characters"}});
            return;
        }
        Record({{"call", "set_user_id"}, {"user_id", id}});
        if (MeasurementClient* client = Client())
            client->SetUserId(id);
    });
}

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    Engine::Guarded([&] {
        std::lock_guard lock(AnalyticsInstance().mutex);
        // Only LogEvent reads this switch. Events queued before it was turned off stay with the
        // client, and Pump goes on serving it.
        AnalyticsInstance().collectionEnabled = enabled;
        Record({{"call", "set_analytics_collection_enabled"}, {"enabled", enabled}});
    });
}

void FirebaseAnalytics::ResetAnalyticsData() {
    Engine::Guarded([&] {
        std::lock_guard lock(AnalyticsInstance().mutex);
        Record({{"call", "reset_analytics_data"}});
    });
}

void FirebaseAnalytics::Pump() {
    Engine::Guarded([] {
        std::lock_guard lock(AnalyticsInstance().mutex);
        // The first call may make the client here, so a configured address takes effect even
        // before an event is logged.
        if (MeasurementClient* client = Client())
            client->Pump();
    });
}

ClientStatus FirebaseAnalytics::Status() {
    std::lock_guard lock(AnalyticsInstance().mutex);
    // Looks for the connection like the other calls, so asking for the status may be what makes
    // the client.
    const MeasurementClient* client = Client();
    return client ? client->Status() : ClientStatus{};
}

void FirebaseAnalytics::Reset() {
    std::lock_guard lock(AnalyticsInstance().mutex);
    AnalyticsInstance().collectionEnabled = true;
    // Makes the next use read the settings and the environment again; dropping the connection
    // below also removes its quit handler.
    AnalyticsInstance().isConnectionChecked = false;
    AnalyticsInstance().connection.reset();
}

} // namespace Sdk::Firebase
