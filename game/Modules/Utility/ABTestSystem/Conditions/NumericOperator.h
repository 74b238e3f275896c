#pragma once

#include "engine/Core/EnumNames.h"

#include <cstdint>

namespace Modules::Utility::ABTestSystem::Conditions {

// A comparison read with the configured value on the left: Greater with 10 holds while the current
// value is below 10.
enum class NumericOperator : int32_t {
    Equal = 0,
    NotEqual = 1,
    Greater = 2,
    Less = 3,
    GreaterOrEqual = 4,
    LessOrEqual = 5,
};

} // namespace Modules::Utility::ABTestSystem::Conditions

template <>
struct Engine::EnumNames<Modules::Utility::ABTestSystem::Conditions::NumericOperator> {
    using NumericOperator = Modules::Utility::ABTestSystem::Conditions::NumericOperator;
    static constexpr std::array<EnumName<NumericOperator>, 6> names{{
        {"Equal", NumericOperator::Equal},
        {"NotEqual", NumericOperator::NotEqual},
        {"Greater", NumericOperator::Greater},
        {"Less", NumericOperator::Less},
        {"GreaterOrEqual", NumericOperator::GreaterOrEqual},
        {"LessOrEqual", NumericOperator::LessOrEqual},
    }};
};
