/*
 * Evaluates InABCondition against variants put in the device store. An entry "name:n" asks for
 * exactly variant n and a bare name for a variant of 0 or more; all entries must hold.
 */
#include "Modules/Utility/ABTestSystem/Conditions/InABCondition.h"

#include "../StoredABValues.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace Modules::Utility::ABTestSystem::Conditions;

class InABConditionTest : public GameTest {};

TEST_F(InABConditionTest, PassesOnlyWhenEveryEntryIsSatisfied) {
    using enum ProcessResult;
    // An undecided test reads as -1, which is why "T1:-1" succeeds with nothing stored. The empty
    // list and the one ending in a comma reject, as an empty entry names no decided test.
    const ABNamesCase cases[] = {
        {"T1:2, T2", {{"T1", 2}, {"T2", 0}}, Success},
        {"T1:2, T2", {{"T1", 2}, {"T2", 3}}, Success},
        {"T1:2, T2", {{"T1", 2}, {"T2", -1}}, Reject},
        {"T1:2, T2", {{"T1", 2}}, Reject},
        {"T1:2, T2", {{"T1", 1}, {"T2", 0}}, Reject},
        {"T1:2, T2", {{"T1", -1}, {"T2", 0}}, Reject},
        {"T1:2, T2", {{"T2", 0}}, Reject},
        {"T1: 2 ", {{"T1", 2}}, Success},
        // The blank before the colon stays part of the name, which no test has.
        {"T1 :2", {{"T1", 2}}, Reject},
        {"T1:-1", {}, Success},
        {"", {}, Reject},
        {"T1,", {{"T1", 0}}, Reject},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.abNames);
        StoreOnlyABValues(c.stored);
        EXPECT_EQ(InABCondition(c.abNames).Process(), c.result);
    }
}

TEST_F(InABConditionTest, AnEntryWithTwoColonsOrNoNumberIsAnError) {
    StoreOnlyABValues({{"T1", 2}});
    // T1 holds 2, so the first entry passes and the evaluation gets as far as the malformed second
    // one.
    EXPECT_THAT([] { InABCondition("T1:2, T2:1:0").Process(); },
                ::testing::ThrowsMessage<std::runtime_error>("InABCondition contains invalid items"));
    // The whole text after the colon must be an int: "2.0" fails on its tail and the last one is
    // too large.
    for (const char* abNames : {"T1:two", "T1:", "T1:2.0", "T1:99999999999"})
        EXPECT_THROW(InABCondition(abNames).Process(), std::invalid_argument) << abNames;
    // The first entry not satisfied ends the evaluation before a bad one is read.
    EXPECT_EQ(InABCondition("T2, T1:2:3").Process(), ProcessResult::Reject);
}
