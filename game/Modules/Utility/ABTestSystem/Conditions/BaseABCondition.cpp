/*
 * Supplies the passing result that a condition has unless its class overrides Process.
 */
#include "Modules/Utility/ABTestSystem/Conditions/BaseABCondition.h"

namespace Modules::Utility::ABTestSystem::Conditions {

ProcessResult BaseABCondition::Process() const {
    return ProcessResult::Success;
}

} // namespace Modules::Utility::ABTestSystem::Conditions
