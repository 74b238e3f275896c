#pragma once

#include "Modules/Utility/ABTestSystem/Conditions/BaseABCondition.h"
#include "Modules/Utility/ABTestSystem/Conditions/NumericOperator.h"

#include <cstdint>

namespace Modules::Utility::ABTestSystem::Conditions {

// Passes when "Level Operator current level index" holds: LessOrEqual with 5 passes from level 5 on.
class LevelCondition : public BaseABCondition {
public:
    LevelCondition(int32_t level, NumericOperator op) : Level(level), Operator(op) {}

    // Throws std::invalid_argument for an Operator outside NumericOperator.
    ProcessResult Process() const override;

    int32_t Level;
    NumericOperator Operator;
};

} // namespace Modules::Utility::ABTestSystem::Conditions
