/*
 * Checks the player's stored outcomes in other tests against the list in ABNames. Process takes
 * the trimmed entries in turn, and IsSatisfied splits each at its colon and asks ABHelper. Since
 * an undecided test reads as -1, a test named here should come earlier in the data to be decided
 * first.
 */
#include "Modules/Utility/ABTestSystem/Conditions/InABCondition.h"

#include "Modules/Utility/ABTestSystem/ABHelper.h"
#include "Modules/Utility/ABTestSystem/Conditions/ABNameList.h"

#include <charconv>
#include <stdexcept>

namespace Modules::Utility::ABTestSystem::Conditions {
namespace {

int32_t ParseVariant(std::string_view text) {
    const std::string_view number = ABNameList::Trim(text);
    int32_t variant = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), variant);
    // from_chars stops at the first character that does not fit, so "2x" would pass as 2 without
    // the check on end.
    if (error != std::errc() || end != number.data() + number.size())
        throw std::invalid_argument("InABCondition: the variant \"" + std::string(text) +
                                    "\" is not a whole number");
    return variant;
}

// Blanks inside the entry stay: "T1 :2" asks for the test "T1 ".
bool IsSatisfied(std::string_view entry) {
    const std::vector<std::string_view> parts = ABNameList::Split(entry, ':');
    if (parts.size() == 1)
        return ABHelper::GetPersistedABValue(parts[0]) >= 0;
    if (parts.size() == 2)
        return ABHelper::GetPersistedABValue(parts[0]) == ParseVariant(parts[1]);
    throw std::runtime_error("InABCondition contains invalid items");
}

} // namespace

// Entries after the first unsatisfied one are not looked at, so a malformed one there does not
// throw.
ProcessResult InABCondition::Process() const {
    for (std::string_view entry : ABNameList::Entries(ABNames))
        if (!IsSatisfied(entry))
            return ProcessResult::Reject;
    return ProcessResult::Success;
}

} // namespace Modules::Utility::ABTestSystem::Conditions
