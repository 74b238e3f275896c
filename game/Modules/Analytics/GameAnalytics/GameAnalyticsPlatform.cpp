/*
 * Turns game events into the service's design or progression events and delivers them once its SDK
 * runs. SendEvent picks the form through Map, SendCustomEvent takes the plain form, and both go
 * through Enqueue, which journals the submission and either delivers it or holds it. Initialize
 * only asks for the start; the first SetUserId or Update after it performs the start and delivers
 * the held submissions in order. This delay lets a user id reach the SDK before it starts.
 */
#include "Modules/Analytics/GameAnalytics/GameAnalyticsPlatform.h"

#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/Analytics/Core/AnalyticsJournal.h"
#include "engine/Core/Log.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Modules::Analytics::GameAnalytics {

using Core::AnalyticsJournal;
using Core::JournalParameter;
using Core::JournalStatus;
using Modules::Utility::Parameters::ParameterMap;
using Modules::Utility::Parameters::ParameterValue;
using Modules::Utility::Parameters::ToText;
using Sdk::GameAnalytics::CustomFields;
using Sdk::GameAnalytics::CustomFieldValue;
using Sdk::GameAnalytics::GameAnalyticsSdk;
using Sdk::GameAnalytics::ProgressionStatus;

namespace {

constexpr const char* FTUE_STEP_EVENT = "ftue_step";
constexpr const char* LEVEL_INDEX_PARAMETER = "level_index";
constexpr const char* SCORE_PARAMETER = "score";
constexpr const char* STEP_NAME_PARAMETER = "step_name";
constexpr const char* REFUSED_NOTE = "refused by the service; its record says why";

// The variant's index selects the name, so the table must follow the order of ParameterValue's
// alternatives. The assertion checks only their number: swapping two alternatives would compile
// and give wrong names.
const char* KindOf(const ParameterValue& value) {
    static constexpr const char* KINDS[] = {"none",  "text",   "int32", "int64",
                                            "float", "double", "bool",  "enum"};
    static_assert(std::size(KINDS) == std::variant_size_v<ParameterValue>);
    return KINDS[value.index()];
}

// Numbers go as numbers so the service can sum them; booleans, enumerations and texts as text.
CustomFieldValue FieldOf(const ParameterValue& value) {
    return std::visit(
        [&](const auto& v) -> CustomFieldValue {
            using T = std::decay_t<decltype(v)>;
            // bool counts as an arithmetic type in C++, so without the exclusion true would go out
            // as 1.0 instead of as text.
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
                return static_cast<double>(v);
            else
                return ToText(value);
        },
        value);
}

// An empty text, or a parameter without a value, has nothing to send, and the service refuses an empty
// text field (a screen opened without a custom text, for one).
CustomFields FieldsOf(const ParameterMap& parameters) {
    CustomFields fields;
    for (const auto& [name, value] : parameters) {
        CustomFieldValue field = FieldOf(value);
        // Only texts are tested for being empty; a number is kept even when it is zero.
        if (const auto* text = std::get_if<std::string>(&field); !text || !text->empty())
            fields.emplace_back(name, std::move(field));
    }
    return fields;
}

// Lists every parameter with its original kind, including the empty ones that FieldsOf leaves out
// and the integers that it turns into doubles.
std::vector<JournalParameter> JournalParametersOf(const ParameterMap& parameters) {
    std::vector<JournalParameter> journal;
    for (const auto& [name, value] : parameters)
        journal.push_back({name, KindOf(value), ToText(value)});
    return journal;
}

// A key holding no value has nothing to take a text from, so it counts as missing.
const ParameterValue* FindValue(const ParameterMap& parameters, std::string_view key) {
    const ParameterValue* value = parameters.Find(key);
    return value && !std::holds_alternative<std::monostate>(*value) ? value : nullptr;
}

// The reason is the middle of the sentence, as in: "level_start" has no "level_index"; sent as a
// plain design event. It should therefore come without a capital or a full stop.
void LogUnmapped(const std::string& eventName, const std::string& reason) {
    Engine::LogError("[analytics] GameAnalytics: \"" + eventName + "\" " + reason +
                     "; sent as a plain design event");
}

// Each level event with the progression status it reports and that status's name in the journal.
struct LevelProgression {
    std::string_view eventName;
    ProgressionStatus status;
    const char* statusName;
};
// Both lookups below read this table. An event that Initialize maps to Progression needs a row
// here as well, or MapProgression returns nothing and the event goes out as a plain design event
// without a log line.
constexpr LevelProgression LEVEL_PROGRESSIONS[] = {
    {"level_start", ProgressionStatus::Start, "Start"},
    {"level_success", ProgressionStatus::Complete, "Complete"},
    {"level_fail", ProgressionStatus::Fail, "Fail"},
};

std::optional<ProgressionStatus> ProgressionStatusOf(std::string_view eventName) {
    for (const LevelProgression& level : LEVEL_PROGRESSIONS)
        if (level.eventName == eventName)
            return level.status;
    return std::nullopt;
}

const char* StatusName(ProgressionStatus status) {
    for (const LevelProgression& level : LEVEL_PROGRESSIONS)
        if (level.status == status)
            return level.statusName;
    // Reached only for a status without a row; MapProgression takes its statuses from the same
    // table, so its submissions have a name.
    return "?";
}

} // namespace

void GameAnalyticsPlatform::AddSelf() {
    Core::Analytics::AddPlatform(std::make_shared<GameAnalyticsPlatform>());
}

void GameAnalyticsPlatform::Initialize() {
    eventMapping = {
        {"level_start", GAEventType::Progression},
        {"level_fail", GAEventType::Progression},
        {"level_success", GAEventType::Progression},
        {FTUE_STEP_EVENT, GAEventType::Design},
    };
    // The SDK is not started here, so that a SetUserId call made before the next Update can still
    // set the id in time.
    _isStartRequested = true;
}

void GameAnalyticsPlatform::SetUserId(const std::string& id) {
    // After the start the service records the id as ignored, which is how it reports a late one.
    GameAnalyticsSdk::SetCustomId(id);
    // The id was set just above, so the SDK starts with it. Before Initialize the id is only
    // handed over and the start waits.
    if (_isStartRequested && !_isSdkStarted)
        StartSdk();
}

void GameAnalyticsPlatform::Update(float) {
    // Starts the SDK without an id when none was given between Initialize and this first Update.
    if (_isStartRequested && !_isSdkStarted)
        StartSdk();
    GameAnalyticsSdk::Pump();
}

void GameAnalyticsPlatform::StartSdk() {
    // From here on Enqueue delivers directly. The held list is emptied as it is taken, so no
    // submission is delivered twice.
    _isSdkStarted = true;
    // A failed start was logged by the service, which then refuses every event: the held ones say so.
    GameAnalyticsSdk::Initialize();
    for (const JournaledSubmission& held : std::exchange(_held, {}))
        Deliver(held);
}

void GameAnalyticsPlatform::DeletePlatformData() {
    GameAnalyticsSdk::SetEnabledEventSubmission(false);
    // Held submissions never reached the service, so they are discarded here and their journal
    // entries closed; otherwise a later StartSdk would deliver them.
    for (const JournaledSubmission& held : std::exchange(_held, {}))
        AnalyticsJournal::SetStatus(held.journalId, JournalStatus::Refused, "platform data deleted");
}

void GameAnalyticsPlatform::SendEvent(const std::string& eventName, const ParameterMap& parameters) {
    Enqueue(Map(eventName, parameters), parameters);
}

// Skips the mapping, so even "level_start" sent this way becomes a plain design event.
void GameAnalyticsPlatform::SendCustomEvent(const std::string& eventName, const ParameterMap& parameters) {
    Enqueue(PlainDesign(eventName, parameters), parameters);
}

// Whatever cannot be mapped falls back to a plain design event, so no event is lost for a missing
// or unsuitable parameter. That covers names without a mapping, design names other than the step
// event, and mappers that return nothing.
GameAnalyticsPlatform::Submission GameAnalyticsPlatform::Map(const std::string& eventName,
                                                             const ParameterMap& parameters) {
    const auto mapping = eventMapping.find(eventName);
    const bool isMapped = mapping != eventMapping.end();
    std::optional<Submission> mapped;
    if (isMapped && mapping->second == GAEventType::Progression)
        mapped = MapProgression(eventName, parameters);
    else if (isMapped && mapping->second == GAEventType::Design && eventName == FTUE_STEP_EVENT)
        mapped = MapFtueStep(parameters);
    return mapped ? std::move(*mapped) : Submission(PlainDesign(eventName, parameters));
}

// The step becomes part of the event id: a step_name of "intro" gives "ftue_step:intro". No value
// is attached, unlike the 0.0 of a plain design event, and step_name is also sent among the
// fields.
std::optional<GameAnalyticsPlatform::Submission>
GameAnalyticsPlatform::MapFtueStep(const ParameterMap& parameters) {
    const ParameterValue* stepName = FindValue(parameters, STEP_NAME_PARAMETER);
    if (!stepName) {
        LogUnmapped(FTUE_STEP_EVENT, std::string("has no \"") + STEP_NAME_PARAMETER + "\"");
        return std::nullopt;
    }
    return DesignSubmission{std::string(FTUE_STEP_EVENT) + ":" + ToText(*stepName), std::nullopt,
                            FieldsOf(parameters)};
}

// Builds a progression from the event name, the level index and an optional score: "level_success"
// with level_index 12 and score 340 gives Complete, "12" and 340. Other parameters have no place
// in a progression and are left out.
std::optional<GameAnalyticsPlatform::Submission>
GameAnalyticsPlatform::MapProgression(const std::string& eventName, const ParameterMap& parameters) {
    const std::optional<ProgressionStatus> status = ProgressionStatusOf(eventName);
    if (!status)
        return std::nullopt;
    const ParameterValue* levelIndex = FindValue(parameters, LEVEL_INDEX_PARAMETER);
    if (!levelIndex) {
        LogUnmapped(eventName, std::string("has no \"") + LEVEL_INDEX_PARAMETER + "\"");
        return std::nullopt;
    }
    ProgressionSubmission progression{*status, ToText(*levelIndex), std::nullopt};
    // A missing score is fine and stays unset, but one of another kind, such as int64 or a key
    // without a value, rejects the mapping. Find is used here instead of FindValue, so a key
    // without a value is reported as kind "none" and not taken as missing.
    if (const ParameterValue* score = parameters.Find(SCORE_PARAMETER)) {
        if (!std::holds_alternative<int32_t>(*score)) {
            LogUnmapped(eventName, std::string("has a \"") + SCORE_PARAMETER + "\" of kind " +
                                       KindOf(*score) + ", not int32");
            return std::nullopt;
        }
        progression.score = std::get<int32_t>(*score);
    }
    return progression;
}

GameAnalyticsPlatform::DesignSubmission GameAnalyticsPlatform::PlainDesign(const std::string& eventName,
                                                                           const ParameterMap& parameters) {
    return {eventName, 0.0, FieldsOf(parameters)};
}

// Returns whether the service accepted the submission, which Deliver turns into the journal
// status. What is not a design submission must be a progression, or std::get throws.
bool GameAnalyticsPlatform::Submit(const Submission& submission) {
    if (const auto* design = std::get_if<DesignSubmission>(&submission))
        return GameAnalyticsSdk::NewDesignEvent(design->eventId, design->value, design->fields, false);
    const auto& progression = std::get<ProgressionSubmission>(submission);
    return GameAnalyticsSdk::NewProgressionEvent(progression.status, progression.progression01,
                                                 progression.score);
}

void GameAnalyticsPlatform::Enqueue(Submission submission, const ParameterMap& parameters) {
    // Must run before the submission is moved into the entry below. The name and parameters it
    // returns are copies, so they stay valid after the move.
    auto [name, journalParameters] = JournalEntryOf(submission, parameters);
    JournaledSubmission entry{std::move(submission), AnalyticsJournal::Add(JOURNAL_PLATFORM, std::move(name),
                                                                           std::move(journalParameters))};
    if (_isSdkStarted)
        Deliver(entry);
    else
        _held.push_back(std::move(entry));
}

void GameAnalyticsPlatform::Deliver(const JournaledSubmission& entry) {
    if (Submit(entry.submission))
        AnalyticsJournal::SetStatus(entry.journalId, JournalStatus::Sent);
    else
        AnalyticsJournal::SetStatus(entry.journalId, JournalStatus::Refused, REFUSED_NOTE);
}

// Describes the submission in its mapped form, not under the game's event name: a completed level
// 12 is listed as "progression:Complete:12", with the score as its only parameter if it has one. A
// design event is listed under its event id with all the parameters given.
std::pair<std::string, std::vector<JournalParameter>>
GameAnalyticsPlatform::JournalEntryOf(const Submission& submission, const ParameterMap& parameters) {
    if (const auto* design = std::get_if<DesignSubmission>(&submission))
        return {design->eventId, JournalParametersOf(parameters)};
    const auto& progression = std::get<ProgressionSubmission>(submission);
    std::vector<JournalParameter> journalParameters;
    if (progression.score)
        journalParameters.push_back(
            {SCORE_PARAMETER, KindOf(*progression.score), std::to_string(*progression.score)});
    return {std::string("progression:") + StatusName(progression.status) + ":" + progression.progression01,
            std::move(journalParameters)};
}

} // namespace Modules::Analytics::GameAnalytics
