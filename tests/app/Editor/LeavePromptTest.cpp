/*
 * Checks the question put before leaving unsaved work, with plain counters in place of a real save
 * and a real departure. Ask either runs the leaving step at once or holds it; Answer then saves,
 * drops or runs what is held. The cases fix how often each callback runs and whether the question
 * still stands afterwards.
 */
#include "app/Editor/LeavePrompt.h"

#include <gtest/gtest.h>

namespace {

using App::Editor::LeavePrompt;

TEST(LeavePromptTest, NothingUnsavedLeavesAtOnceWithoutAsking) {
    LeavePrompt prompt;
    int left = 0;
    prompt.Ask(false, "open stage 1-2", [&] { ++left; });
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(prompt.IsAsking());
}

// saveSucceeds is what the save callback returns, so it matters only where savesExpected is 1; the
// other rows show that the callback is not called.
struct AnswerCase {
    const char* name;
    LeavePrompt::Choice choice;
    bool saveSucceeds;
    int savesExpected;
    bool leavesExpected;
    bool stillAsking;
};

class LeavePromptAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(LeavePromptAnswerTest, UnsavedChangesWaitForTheAnswer) {
    const AnswerCase& c = GetParam();
    LeavePrompt prompt;
    int left = 0;
    int saves = 0;
    prompt.Ask(true, "close the editor", [&] { ++left; });
    ASSERT_TRUE(prompt.IsAsking());
    EXPECT_EQ(prompt.Step(), "close the editor");
    EXPECT_EQ(left, 0);

    prompt.Answer(c.choice, [&] {
        ++saves;
        return c.saveSucceeds;
    });
    EXPECT_EQ(saves, c.savesExpected);
    EXPECT_EQ(left, c.leavesExpected ? 1 : 0);
    EXPECT_EQ(prompt.IsAsking(), c.stillAsking);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LeavePromptAnswerTest,
    testing::Values(AnswerCase{"Saved", LeavePrompt::Choice::Save, true, 1, true, false},
                    // A save that fails keeps both the changes and the question.
                    AnswerCase{"SaveFailed", LeavePrompt::Choice::Save, false, 1, false, true},
                    AnswerCase{"Discarded", LeavePrompt::Choice::Discard, true, 0, true, false},
                    AnswerCase{"Cancelled", LeavePrompt::Choice::Cancel, true, 0, false, false}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// Requests do not queue: the second Ask throws away the first callback, so one answer runs only
// the second.
TEST(LeavePromptTest, ALaterRequestReplacesTheWaitingOne) {
    LeavePrompt prompt;
    int first = 0;
    int second = 0;
    prompt.Ask(true, "open stage 1-2", [&] { ++first; });
    prompt.Ask(true, "open stage 3-1", [&] { ++second; });
    EXPECT_EQ(prompt.Step(), "open stage 3-1");
    prompt.Answer(LeavePrompt::Choice::Discard, [] { return true; });
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(LeavePromptTest, LeavingMayAskAgain) {
    LeavePrompt prompt;
    int inner = 0;
    // The outer step asks again while Answer is still running it. Answer must therefore let go of
    // the old question before the call; clearing it afterwards would wipe out the new one.
    prompt.Ask(true, "open stage 1-2", [&] { prompt.Ask(true, "open stage 1-3", [&] { ++inner; }); });
    prompt.Answer(LeavePrompt::Choice::Discard, [] { return true; });
    EXPECT_TRUE(prompt.IsAsking());
    EXPECT_EQ(prompt.Step(), "open stage 1-3");
    EXPECT_EQ(inner, 0);
}

// Even Save must not reach the callback when no step is waiting.
TEST(LeavePromptTest, AnAnswerWithNothingAskedDoesNothing) {
    LeavePrompt prompt;
    int saves = 0;
    prompt.Answer(LeavePrompt::Choice::Save, [&] {
        ++saves;
        return true;
    });
    EXPECT_EQ(saves, 0);
}

} // namespace
