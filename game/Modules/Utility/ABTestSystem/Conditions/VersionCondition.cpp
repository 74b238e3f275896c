/*
 * Compares the configured Version, as the left operand, with the app's own version through
 * NumericComparison and turns the answer into Success or Reject.
 */
#include "Modules/Utility/ABTestSystem/Conditions/VersionCondition.h"

#include "Modules/Utility/ABTestSystem/Conditions/NumericComparison.h"
#include "Modules/Utility/VersionHelper/VersionHelper.h"

namespace Modules::Utility::ABTestSystem::Conditions {

ProcessResult VersionCondition::Process() const {
    return PassOrReject(NumericComparison::Holds(Operator, Version, VersionHelper::VersionHelper::Version()));
}

} // namespace Modules::Utility::ABTestSystem::Conditions
