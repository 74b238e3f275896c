#pragma once

#include "Modules/Utility/ABTestSystem/Conditions/BaseABCondition.h"
#include "Modules/Utility/ABTestSystem/Conditions/NumericOperator.h"

#include <cstdint>

namespace Modules::Utility::ABTestSystem::Conditions {

// Passes when "Version Operator current app version" holds: Greater with 200 passes below version 200.
class VersionCondition : public BaseABCondition {
public:
    VersionCondition(int32_t version, NumericOperator op) : Version(version), Operator(op) {}

    // Throws std::invalid_argument for an Operator outside NumericOperator.
    ProcessResult Process() const override;

    int32_t Version;
    NumericOperator Operator;
};

} // namespace Modules::Utility::ABTestSystem::Conditions
