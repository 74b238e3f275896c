/*
 * Tests the index from LevelHelper against Level, read at each call; the argument order matters to
 * any operator that is not symmetric.
 */
#include "Modules/Utility/ABTestSystem/Conditions/LevelCondition.h"

#include "Modules/Utility/ABTestSystem/Conditions/NumericComparison.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"

namespace Modules::Utility::ABTestSystem::Conditions {

ProcessResult LevelCondition::Process() const {
    return PassOrReject(NumericComparison::Holds(Operator, Level, LevelSystem::LevelHelper::GetLevelIndex()));
}

} // namespace Modules::Utility::ABTestSystem::Conditions
