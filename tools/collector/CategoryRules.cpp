/*
 * Validates the JSON a client sends to the category service and returns a list of rule breaks,
 * empty when the object passes. Each entry point wraps one object in a Checker, hands it through
 * the Check functions, which add to its list, and takes the list out at the end. A break does not
 * end the validation, so one pass reports problems in several fields. Lookups return null once
 * they have recorded a problem, which lets the follow-up checks skip that field instead of
 * reporting it twice.
 */
#include "tools/collector/CategoryRules.h"

#include "sdk/ServiceText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Collector {
namespace {

using nlohmann::json;

// Also the base for the longer limits: user_id and build may have twice this, 128 characters.
constexpr std::size_t MAX_SHORT_STRING = 64;
constexpr std::size_t MAX_EVENT_PART = 64;
constexpr std::size_t MAX_DESIGN_PARTS = 5;
// Levels only; the status in front of them is one part more.
constexpr std::size_t MAX_PROGRESSION_LEVELS = 3;
constexpr std::size_t MAX_ERROR_MESSAGE = 8192;
constexpr std::size_t MAX_CUSTOM_FIELDS = 50;
constexpr std::size_t MAX_CUSTOM_FIELD_TEXT = 256;

// The names are compared exactly, case included. The array size must match the number of names: a
// size too large would leave empty entries, and OneOf would then accept an empty name.
constexpr std::array<std::string_view, 20> PLATFORMS = {
    "ios",     "android",    "windows",     "windows_phone", "blackberry", "roku",  "tizen",
    "nacl",    "mac_osx",    "tvos",        "webplayer",     "webgl",      "linux", "ps4",
    "xboxone", "uwp_mobile", "uwp_desktop", "uwp_console",   "switch",     "html5",
};
constexpr std::array<std::string_view, 5> SEVERITIES = {"debug", "info", "warning", "error", "critical"};

// Collects the breaks of one object, each under the path of its field.
class Checker {
public:
    // Keeps a reference, and the pointers returned by the lookups lead into the same object, so it
    // must outlive both the checker and those pointers.
    explicit Checker(const json& object) : _object(object) {}

    // Null means the field is absent. A field present with a JSON null still gives a pointer.
    const json* Field(std::string_view name) {
        auto found = _object.find(name);
        return found == _object.end() ? nullptr : &*found;
    }
    // The field may itself be a path: "custom_fields/level" becomes "/custom_fields/level".
    void Break(std::string_view field, std::string errorType, std::string description) {
        std::string path = "/";
        path += field;
        _breaks.push_back({std::move(path), std::move(errorType), std::move(description)});
    }
    // Tests presence only; the type is left to the caller.
    const json* Required(std::string_view field) {
        const json* value = Field(field);
        if (value == nullptr)
            Break(field, "missing_field", std::string(field) + " is required");
        return value;
    }
    // Returns null for an absent field and for a wrong type, but an absent optional field records
    // no break. A number written as 2.0 is parsed as floating point and so is not an integer here.
    const json* Integer(std::string_view field, bool required) {
        const json* value = required ? Required(field) : Field(field);
        if (value != nullptr && !value->is_number_integer()) {
            Break(field, "not_integer", std::string(field) + " must be an integer");
            return nullptr;
        }
        return value;
    }
    // A wrong type, an empty text and one that is too long share a single break. An optional field
    // may be left out, but once present it must meet the same rule. The limit counts characters
    // through CharacterCount, not bytes.
    const std::string* Text(std::string_view field, std::size_t maxLength, bool required) {
        const json* value = required ? Required(field) : Field(field);
        if (value == nullptr)
            return nullptr;
        const auto* text = value->get_ptr<const std::string*>();
        if (text == nullptr || text->empty() || Sdk::CharacterCount(*text) > maxLength) {
            Break(field, "invalid_string",
                  std::string(field) + " must be text of 1 to " + std::to_string(maxLength) + " characters");
            return nullptr;
        }
        return text;
    }
    // Moves the list out, so it is the last call on a checker.
    RuleBreaks Take() { return std::move(_breaks); }

private:
    const json& _object;
    RuleBreaks _breaks;
};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Letters, digits, space and - _ . ( ) ! ?, 1 to MAX_EVENT_PART characters.
bool IsEventPart(std::string_view part) {
    return !part.empty() && Sdk::CharacterCount(part) <= MAX_EVENT_PART &&
           std::all_of(part.begin(), part.end(), [](char c) {
               return Sdk::IsAsciiLetter(c) || Sdk::IsAsciiDigit(c) ||
                      std::string_view(" -_.()!?").find(c) != std::string_view::npos;
           });
}

// Returns at least one part, even for an empty text, so callers may use front() unchecked. Empty
// parts are kept: "a::b" gives "a", "" and "b", and IsEventPart then rejects the empty one. The
// parts are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // On the last part end is npos, so the length is huge and substr cuts it to what remains.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// An empty range passes, so a caller that needs parts after from must check their number itself.
bool AreEventParts(const std::vector<std::string_view>& parts, std::size_t from) {
    return std::all_of(parts.begin() + static_cast<std::ptrdiff_t>(from), parts.end(), IsEventPart);
}

bool IsHexDigit(char c) {
    return Sdk::IsAsciiDigit(c) || (c >= 'a' && c <= 'f');
}

// 8-4-4-4-12 lower-case hexadecimal digits.
bool IsLowerCaseUuid(std::string_view text) {
    // 32 digits and 4 dashes.
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each dash follows its group: 8, then 8 + 1 + 4 = 13, then 18 and 23, which leaves
        // positions 24 to 35 for the last 12 digits.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !IsHexDigit(text[i]))
            return false;
    }
    return true;
}

// "<platform> <major>[.<minor>[.<patch>]]", as in "android 4.4.4".
bool IsOsVersion(std::string_view text) {
    // The text is cut at the first space only. A second space lands in a version part and fails
    // the digit test.
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos || !OneOf(PLATFORMS, text.substr(0, space)))
        return false;
    const auto parts = Split(text.substr(space + 1), '.');
    // "ios 17.2" gives the parts "17" and "2" and passes; "ios 17." leaves an empty second part
    // and fails.
    return parts.size() <= 3 && std::all_of(parts.begin(), parts.end(), [](std::string_view part) {
               return !part.empty() && part.size() <= 5 &&
                      std::all_of(part.begin(), part.end(), Sdk::IsAsciiDigit);
           });
}

// Shared by the init request, which needs nothing more, and by each event.
void CheckPlatformFields(Checker& checker) {
    // A null here means that Text has already recorded the break, so the list is searched only for
    // a usable text.
    if (const std::string* platform = checker.Text("platform", MAX_SHORT_STRING, true);
        platform != nullptr && !OneOf(PLATFORMS, *platform))
        checker.Break("platform", "not_in_enum", "platform " + *platform + " is not one the service knows");
    if (const std::string* os = checker.Text("os_version", MAX_SHORT_STRING, true);
        os != nullptr && !IsOsVersion(*os))
        checker.Break("os_version", "invalid_os_version", "os_version must read \"<platform> <version>\"");
    checker.Text("sdk_version", MAX_SHORT_STRING, true);
}

void CheckDefaultAnnotations(Checker& checker) {
    if (const json* version = checker.Integer("v", true); version != nullptr && *version != 2)
        checker.Break("v", "not_in_range", "v must be 2");
    checker.Text("user_id", MAX_SHORT_STRING * 2, true);
    checker.Integer("client_ts", true);
    CheckPlatformFields(checker);
    checker.Text("manufacturer", MAX_SHORT_STRING, true);
    checker.Text("device", MAX_SHORT_STRING, true);
    if (const std::string* session = checker.Text("session_id", MAX_SHORT_STRING, true);
        session != nullptr && !IsLowerCaseUuid(*session))
        checker.Break("session_id", "invalid_uuid", "session_id must be a lower-case UUID");
    if (const json* number = checker.Integer("session_num", true); number != nullptr && *number < 1)
        checker.Break("session_num", "not_in_range", "session_num counts from 1");
    checker.Text("build", MAX_SHORT_STRING * 2, false);
}

// The whole field is optional, and an object with no members passes.
void CheckCustomFields(Checker& checker) {
    const json* fields = checker.Field("custom_fields");
    if (fields == nullptr)
        return;
    // A wrong type or too many members gives one break for the whole field and ends the check, so
    // the loop below sees an object of at most 50 members.
    if (!fields->is_object() || fields->size() > MAX_CUSTOM_FIELDS) {
        checker.Break("custom_fields", "invalid_custom_fields",
                      "custom_fields must be an object of at most " + std::to_string(MAX_CUSTOM_FIELDS) +
                          " fields");
        return;
    }
    for (const auto& [key, value] : fields->items()) {
        const auto* text = value.get_ptr<const std::string*>();
        // Unlike the fields read through Text, a custom text may be empty. Booleans, nulls, lists
        // and objects are neither number nor text and are refused.
        const bool fits =
            value.is_number() || (text != nullptr && Sdk::CharacterCount(*text) <= MAX_CUSTOM_FIELD_TEXT);
        // The key is measured in bytes, which equals its characters for the letters, digits and
        // underscores allowed here.
        const bool named =
            !key.empty() && key.size() <= MAX_SHORT_STRING && std::all_of(key.begin(), key.end(), [](char c) {
                return Sdk::IsAsciiLetter(c) || Sdk::IsAsciiDigit(c) || c == '_';
            });
        if (!fits || !named)
            checker.Break("custom_fields/" + key, "invalid_custom_field",
                          "custom field " + key +
                              " must be a name of letters, digits and _ with a number or a text");
    }
}

void CheckProgression(Checker& checker) {
    const std::string* id = checker.Text("event_id", MAX_EVENT_PART * 4, true);
    if (id != nullptr) {
        const auto parts = Split(*id, ':');
        // Only these spellings count; "start" in lower case is refused.
        const bool status =
            parts.front() == "Start" || parts.front() == "Fail" || parts.front() == "Complete";
        // "Start:world1:level3" splits into 3 parts and passes; the most allowed is 1 + 3 = 4. The
        // lower bound is needed because "Start" alone leaves no level to test, and AreEventParts
        // accepts an empty range.
        if (!status || parts.size() < 2 || parts.size() > 1 + MAX_PROGRESSION_LEVELS ||
            !AreEventParts(parts, 1))
            checker.Break("event_id", "invalid_event_id",
                          "a progression event_id reads Start|Fail|Complete:<level>[:<level>[:<level>]]");
    }
    checker.Integer("attempt_num", false);
    checker.Integer("score", false);
}

void CheckDesign(Checker& checker) {
    const std::string* id = checker.Text("event_id", MAX_EVENT_PART * MAX_DESIGN_PARTS, true);
    if (id != nullptr) {
        const auto parts = Split(*id, ':');
        // No lower bound is needed: Split gives at least one part, and an empty one fails as an
        // event part.
        if (parts.size() > MAX_DESIGN_PARTS || !AreEventParts(parts, 0))
            checker.Break(
                "event_id", "invalid_event_id",
                "a design event_id is 1 to 5 parts of letters, digits, space and -_.()!? joined by :");
    }
    // Optional, and both whole and fractional numbers will do.
    if (const json* value = checker.Field("value"); value != nullptr && !value->is_number())
        checker.Break("value", "not_number", "value must be a number");
}

void CheckError(Checker& checker) {
    if (const std::string* severity = checker.Text("severity", MAX_SHORT_STRING, true);
        severity != nullptr && !OneOf(SEVERITIES, *severity))
        checker.Break("severity", "not_in_enum", "severity must be debug, info, warning, error or critical");
    checker.Text("message", MAX_ERROR_MESSAGE, false);
}

// Expects a category that has already passed as a text. A new category needs its own branch, or it
// falls through to the enum break at the end.
void CheckCategoryFields(Checker& checker, const std::string& category) {
    // A user event has no fields of its own, but it must leave here so as not to be reported as
    // unknown.
    if (category == "user")
        return;
    if (category == "session_end") {
        if (const json* length = checker.Integer("length", true); length != nullptr && *length < 0)
            checker.Break("length", "not_in_range", "length is whole seconds, not negative");
    } else if (category == "progression") {
        CheckProgression(checker);
    } else if (category == "design") {
        CheckDesign(checker);
    } else if (category == "error") {
        CheckError(checker);
    } else if (category == "business" || category == "resource") {
        checker.Text("event_id", MAX_EVENT_PART * 4, true);
        checker.Required("amount");
    } else {
        checker.Break("category", "not_in_enum", "category " + category + " is not one the service knows");
    }
}

} // namespace

// An empty result means the body may be answered as a valid init.
RuleBreaks InitRequestBreaks(const json& body) {
    if (!body.is_object())
        return {{"/", "not_object", "the init body must be a JSON object"}};
    Checker checker(body);
    CheckPlatformFields(checker);
    return checker.Take();
}

// The breaks come in a fixed order: default annotations, then the category's fields, then the
// custom fields.
RuleBreaks CategoryEventBreaks(const json& event) {
    if (!event.is_object())
        return {{"/", "not_object", "an event must be a JSON object"}};
    Checker checker(event);
    CheckDefaultAnnotations(checker);
    // Without a usable category the fields that depend on it cannot be judged, but the custom
    // fields below are still checked.
    if (const std::string* category = checker.Text("category", MAX_SHORT_STRING, true))
        CheckCategoryFields(checker, *category);
    CheckCustomFields(checker);
    return checker.Take();
}

} // namespace Collector
