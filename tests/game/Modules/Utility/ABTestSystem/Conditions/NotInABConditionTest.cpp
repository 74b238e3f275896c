/*
 * Checks that NotInABCondition rejects if a listed test has a variant of 0 or more, while -1 and a
 * missing value count as undecided.
 */
#include "Modules/Utility/ABTestSystem/Conditions/NotInABCondition.h"

#include "../StoredABValues.h"
#include "support/GameTest.h"

using namespace Modules::Utility::ABTestSystem::Conditions;

class NotInABConditionTest : public GameTest {};

TEST_F(NotInABConditionTest, RejectsWhenAnyNamedTestHasAVariant) {
    using enum ProcessResult;
    // Blanks around a name are ignored, so T2 with 4 is found. An empty list succeeds here,
    // whereas InABCondition rejects it.
    const ABNamesCase cases[] = {
        {"T1", {{"T1", -1}}, Success},
        {"T1", {}, Success},
        {"T1", {{"T1", 0}}, Reject},
        {" T1 , T2", {{"T1", -1}, {"T2", 4}}, Reject},
        // A colon is part of the name here.
        {"T1:2", {{"T1", 2}}, Success},
        {"", {{"T1", 0}}, Success},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.abNames);
        StoreOnlyABValues(c.stored);
        EXPECT_EQ(NotInABCondition(c.abNames).Process(), c.result);
    }
}
