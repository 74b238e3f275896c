#pragma once

#include "Modules/Utility/ABTestSystem/Conditions/NumericOperator.h"

#include <cstdint>

namespace Modules::Utility::ABTestSystem::Conditions {

// The comparison of the numeric conditions.
class NumericComparison {
public:
    // Whether "configured op current" holds; an operator outside NumericOperator throws
    // std::invalid_argument.
    static bool Holds(NumericOperator op, int32_t configured, int32_t current);
};

} // namespace Modules::Utility::ABTestSystem::Conditions
