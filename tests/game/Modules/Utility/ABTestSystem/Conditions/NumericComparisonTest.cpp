/*
 * Checks NumericComparison::Holds for its six operators, with current values just below, equal to
 * and just above the configured one, and its error for numbers outside the list.
 */
#include "Modules/Utility/ABTestSystem/Conditions/NumericComparison.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Modules::Utility::ABTestSystem::Conditions;

class NumericComparisonTest : public ::testing::Test {};

// The configured value stands on the left: Greater with 10 holds while the current value is below 10.
TEST_F(NumericComparisonTest, TheConfiguredValueStandsOnTheLeft) {
    using enum NumericOperator;
    // GreaterOrEqual, for example, gives 10 >= 9 true, 10 >= 10 true and 10 >= 11 false. No two
    // operators share the same three results, so mixed-up operators or swapped operands show.
    const struct {
        NumericOperator op;
        bool below; // configured 10, current 9
        bool equal; // current 10
        bool above; // current 11
    } cases[] = {
        {Equal, false, true, false}, {NotEqual, true, false, true},       {Greater, true, false, false},
        {Less, false, false, true},  {GreaterOrEqual, true, true, false}, {LessOrEqual, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        EXPECT_EQ(NumericComparison::Holds(c.op, 10, 9), c.below);
        EXPECT_EQ(NumericComparison::Holds(c.op, 10, 10), c.equal);
        EXPECT_EQ(NumericComparison::Holds(c.op, 10, 11), c.above);
    }
}

TEST_F(NumericComparisonTest, AnOperatorOutsideTheListIsAnError) {
    // These are the direct neighbours of the valid numbers 0 to 5.
    for (const int value : {-1, 6})
        EXPECT_THROW(NumericComparison::Holds(static_cast<NumericOperator>(value), 1, 1),
                     std::invalid_argument);
}

} // namespace
