/*
 * Evaluates a NumericOperator between two integers, with the configured value as the left operand.
 */
#include "Modules/Utility/ABTestSystem/Conditions/NumericComparison.h"

#include <stdexcept>
#include <string>

namespace Modules::Utility::ABTestSystem::Conditions {

bool NumericComparison::Holds(NumericOperator op, int32_t configured, int32_t current) {
    // There is no default label, so a compiler can warn about an enumerator left out; a value
    // matching no case falls through to the throw.
    switch (op) {
    case NumericOperator::Equal:
        return configured == current;
    case NumericOperator::NotEqual:
        return configured != current;
    // Configured 10 holds against current 9, but not against 10.
    case NumericOperator::Greater:
        return configured > current;
    case NumericOperator::Less:
        return configured < current;
    case NumericOperator::GreaterOrEqual:
        return configured >= current;
    case NumericOperator::LessOrEqual:
        return configured <= current;
    }
    // The data may hold any integer here.
    throw std::invalid_argument(std::to_string(static_cast<int32_t>(op)) + " is not a NumericOperator");
}

} // namespace Modules::Utility::ABTestSystem::Conditions
