/*
 * Checks a decoded JSON body against the limits of the app-stream protocol and returns each fault
 * found as a path, a code and a sentence. The work is split between two functions: one looks at
 * the request's own fields, the other at a single event, and the request check doesn't look inside
 * the events, so a full check needs both. An empty result means that no rule was broken. Types are
 * tested before values are read, so a field of the wrong type becomes an entry in the list and not
 * an exception. No state is kept between calls.
 */
#include "tools/collector/MeasurementRules.h"

#include "sdk/ServiceText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Collector {
namespace {

using nlohmann::json;

// Compared with the size in bytes, which equals the number of digits because IsHex lets only ASCII
// through.
constexpr std::size_t APP_INSTANCE_ID_LENGTH = 32;
constexpr std::size_t MAX_USER_ID = 256;
constexpr std::size_t MAX_NAME = 40;
constexpr std::size_t MAX_PARAMETERS = 25;
constexpr std::size_t MAX_TEXT_VALUE = 100;

// Matched by case and from the start of the name: "ga_level" is caught, "game_level" and
// "GA_level" are not.
constexpr std::array<std::string_view, 3> RESERVED_PREFIXES = {"firebase_", "google_", "ga_"};
// The event names the protocol's documentation keeps for the service's own events.
constexpr std::array<std::string_view, 22> RESERVED_EVENTS = {
    "ad_activeview",
    "ad_click",
    "ad_exposure",
    "ad_impression",
    "ad_query",
    "adunit_exposure",
    "app_clear_data",
    "app_install",
    "app_update",
    "app_remove",
    "error",
    "first_open",
    "first_visit",
    "in_app_purchase",
    "notification_dismiss",
    "notification_foreground",
    "notification_open",
    "notification_receive",
    "os_update",
    "screen_view",
    "session_start",
    "user_engagement",
};

RuleBreak Break(std::string path, std::string code, std::string description) {
    return {std::move(path), std::move(code), std::move(description)};
}

// 1 to 40 letters, digits and underscores, starting with a letter.
bool IsName(std::string_view name) {
    // The empty test has to come first, since front() on an empty view is undefined.
    return !name.empty() && name.size() <= MAX_NAME && Sdk::IsAsciiLetter(name.front()) &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return Sdk::IsAsciiLetter(c) || Sdk::IsAsciiDigit(c) || c == '_'; });
}

bool HasReservedPrefix(std::string_view name) {
    return std::any_of(RESERVED_PREFIXES.begin(), RESERVED_PREFIXES.end(),
                       [&](std::string_view prefix) { return name.starts_with(prefix); });
}

// Adds at most one break per name, because the reserved lists are consulted only once the shape is
// right. The event list applies only when isEvent is set: "error" is refused as an event name but
// passes as a parameter name.
void CheckName(RuleBreaks& breaks, const std::string& path, const std::string& name, bool isEvent) {
    if (!IsName(name))
        breaks.push_back(Break(path, "NAME_INVALID",
                               name + ": names are 1 to 40 letters, digits and _, starting with a letter"));
    else if (HasReservedPrefix(name) || (isEvent && std::find(RESERVED_EVENTS.begin(), RESERVED_EVENTS.end(),
                                                              name) != RESERVED_EVENTS.end()))
        breaks.push_back(Break(path, "NAME_RESERVED", name + " is reserved for the service"));
}

// Name and value are judged separately, so one parameter can add two breaks.
void CheckParameter(RuleBreaks& breaks, const std::string& name, const json& value) {
    // The path carries no event index, so the caller has to keep track of which event the breaks
    // belong to.
    const std::string path = "events.params." + name;
    CheckName(breaks, path, name, false);
    // get_ptr gives null for anything but a string, so the pointer doubles as the type test:
    // booleans, nulls, arrays and objects end in the VALUE_INVALID branch.
    const auto* text = value.get_ptr<const std::string*>();
    if (text != nullptr && Sdk::CharacterCount(*text) > MAX_TEXT_VALUE)
        breaks.push_back(Break(path, "VALUE_OUT_OF_BOUNDS", name + " is longer than 100 characters"));
    else if (text == nullptr && !value.is_number())
        breaks.push_back(Break(path, "VALUE_INVALID", name + " must be a number or a text"));
}

// True for an empty text as well; the caller's length test is what rules that out.
bool IsHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return Sdk::IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

} // namespace

RuleBreaks MeasurementRequestBreaks(const json& body) {
    // Returning here gives one break for a body such as [], where the lookups below would report
    // two missing fields instead.
    if (!body.is_object())
        return {Break("", "VALUE_INVALID", "the body must be a JSON object")};
    // From here the three fields are checked independently and their breaks add up: {} yields two,
    // for app_instance_id and for events.
    RuleBreaks breaks;
    const auto instance = body.find("app_instance_id");
    if (instance == body.end())
        breaks.push_back(Break("app_instance_id", "VALUE_REQUIRED", "app_instance_id is required"));
    else if (!instance->is_string() ||
             instance->get_ref<const std::string&>().size() != APP_INSTANCE_ID_LENGTH ||
             !IsHex(instance->get_ref<const std::string&>()))
        breaks.push_back(
            Break("app_instance_id", "VALUE_INVALID", "app_instance_id is 32 hexadecimal digits"));
    // Optional, so absence is fine, but a user_id that is present as null is refused. is_string
    // guards get_ref, which throws on another type.
    if (const auto user = body.find("user_id");
        user != body.end() &&
        (!user->is_string() || Sdk::CharacterCount(user->get_ref<const std::string&>()) > MAX_USER_ID))
        breaks.push_back(Break("user_id", "VALUE_INVALID", "user_id is a text of at most 256 characters"));
    // A missing list, a value that is no array and an empty array share one code. 25 events pass,
    // 26 do not.
    const auto events = body.find("events");
    if (events == body.end() || !events->is_array() || events->empty())
        breaks.push_back(Break("events", "VALUE_REQUIRED", "events must be a list of at least one event"));
    else if (events->size() > MAX_EVENTS_PER_REQUEST)
        breaks.push_back(Break("events", "EXCEEDED_MAX_ENTITIES", "a request carries at most 25 events"));
    return breaks;
}

RuleBreaks MeasurementEventBreaks(const json& event) {
    if (!event.is_object())
        return {Break("events", "VALUE_INVALID", "an event must be a JSON object")};
    RuleBreaks breaks;
    const auto name = event.find("name");
    if (name == event.end() || !name->is_string())
        breaks.push_back(Break("events.name", "VALUE_REQUIRED", "an event needs a name"));
    else
        CheckName(breaks, "events.name", name->get<std::string>(), true);
    // An event without params is complete, and only its name can be at fault; "params": null is
    // present and therefore refused below.
    const auto params = event.find("params");
    if (params == event.end())
        return breaks;
    // With more than 25 parameters the count is the only break reported for them; the single
    // parameters are then not examined.
    if (!params->is_object())
        breaks.push_back(Break("events.params", "VALUE_INVALID", "params must be an object"));
    else if (params->size() > MAX_PARAMETERS)
        breaks.push_back(
            Break("events.params", "EXCEEDED_MAX_ENTITIES", "an event carries at most 25 parameters"));
    else
        for (const auto& [key, value] : params->items())
            CheckParameter(breaks, key, value);
    return breaks;
}

} // namespace Collector
