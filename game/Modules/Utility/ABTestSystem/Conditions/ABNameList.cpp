/*
 * Splits and trims text as views into the caller's string, copying no characters. Entries combines
 * Split and Trim, and the results are valid only while the original text lives.
 */
#include "Modules/Utility/ABTestSystem/Conditions/ABNameList.h"

namespace Modules::Utility::ABTestSystem::Conditions {

namespace {
constexpr std::string_view BLANKS = " \t\n\v\f\r";
} // namespace

std::vector<std::string_view> ABNameList::Entries(std::string_view abNames) {
    std::vector<std::string_view> entries = Split(abNames, ',');
    for (std::string_view& entry : entries)
        entry = Trim(entry);
    return entries;
}

// There is one more part than there are separators: "a,,b" gives "a", "" and "b", and an empty
// text gives one empty part.
std::vector<std::string_view> ABNameList::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t end = text.find(separator); end != std::string_view::npos;
         end = text.find(separator, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string_view ABNameList::Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos)
        return {};
    // A non-blank exists here, so the backward search succeeds: " ab " has first 1 and last 2,
    // hence length 2.
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

} // namespace Modules::Utility::ABTestSystem::Conditions
