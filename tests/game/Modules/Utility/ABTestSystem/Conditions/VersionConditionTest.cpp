/*
 * Checks that VersionCondition compares its version, as the left operand, with the app version of
 * 42 that the fixture's constructor writes to its resources.
 */
#include "Modules/Utility/ABTestSystem/Conditions/VersionCondition.h"

#include "../AppVersionTest.h"

using namespace Modules::Utility::ABTestSystem::Conditions;

class VersionConditionTest : public AppVersionTest {};

TEST_F(VersionConditionTest, ComparesTheConfiguredVersionWithTheAppVersion) {
    using enum ProcessResult;
    // Greater with 43 succeeds since 43 > 42, and GreaterOrEqual with 41 rejects since 41 >= 42 is
    // false.
    const struct {
        int version;
        NumericOperator op;
        ProcessResult result;
    } cases[] = {
        {APP_VERSION + 1, NumericOperator::Greater, Success},
        {APP_VERSION, NumericOperator::Greater, Reject},
        {APP_VERSION - 1, NumericOperator::Less, Success},
        {APP_VERSION, NumericOperator::Equal, Success},
        {APP_VERSION - 1, NumericOperator::GreaterOrEqual, Reject},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionCondition(c.version, c.op).Process(), c.result)
            << c.version << " " << static_cast<int>(c.op);
}
