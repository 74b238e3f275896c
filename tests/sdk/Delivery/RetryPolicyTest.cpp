/*
 * Checks that each failure in a row doubles the ceiling of the retry delay up to a cap, that the
 * delay falls between half the ceiling and all of it, and that a success starts over.
 */
#include "sdk/Delivery/RetryPolicy.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Sdk::RetryPolicy;

TEST(RetryPolicyTest, EachFailureInARowWaitsUpToTwiceAsLongWithJitterUnderTheCap) {
    RetryPolicy policy(100ms, 1000ms, 7);
    // Doubling from 800 ms would give 1600 ms, so the fifth ceiling is already the cap.
    const RetryPolicy::Duration ceilings[] = {100ms, 200ms, 400ms, 800ms, 1000ms, 1000ms};
    for (RetryPolicy::Duration ceiling : ceilings) {
        const RetryPolicy::Duration delay = policy.NextDelay();
        EXPECT_GE(delay, ceiling / 2);
        EXPECT_LE(delay, ceiling);
    }
    // Many failures later the doubling still stops at the cap.
    for (int i = 0; i < 200; ++i)
        EXPECT_LE(policy.NextDelay(), 1000ms);
    policy.Succeeded();
    EXPECT_LE(policy.NextDelay(), 100ms);
}

TEST(RetryPolicyTest, JitterSpreadsClientsThatFailedTogether) {
    RetryPolicy first(1000ms, 60000ms, 1), second(1000ms, 60000ms, 2);
    int differing = 0;
    for (int i = 0; i < 5; ++i)
        differing += first.NextDelay() != second.NextDelay() ? 1 : 0;
    // Leaves room for one chance match in five.
    EXPECT_GE(differing, 4);
}
