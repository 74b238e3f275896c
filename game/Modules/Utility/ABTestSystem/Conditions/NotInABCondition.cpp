/*
 * Splits ABNames into entries and passes when no entry has a persisted value of zero or more.
 */
#include "Modules/Utility/ABTestSystem/Conditions/NotInABCondition.h"

#include "Modules/Utility/ABTestSystem/ABHelper.h"
#include "Modules/Utility/ABTestSystem/Conditions/ABNameList.h"

#include <algorithm>

namespace Modules::Utility::ABTestSystem::Conditions {

ProcessResult NotInABCondition::Process() const {
    const auto entries = ABNameList::Entries(ABNames);
    // none_of is true for an empty range, so a list without entries passes.
    return PassOrReject(std::none_of(entries.begin(), entries.end(), [](std::string_view name) {
        return ABHelper::GetPersistedABValue(name) >= 0;
    }));
}

} // namespace Modules::Utility::ABTestSystem::Conditions
