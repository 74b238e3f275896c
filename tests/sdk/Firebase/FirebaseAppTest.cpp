/*
 * Checks the dependency check that answers on a worker thread, the default app instance that an
 * Available answer brings, and analytics calls made from those workers. Where a test reads what a
 * continuation wrote, it first calls WaitForPendingChecks, so the variables captured by reference
 * are settled and still alive. Both services keep static state, hence the fixture resets them
 * before and after each test. What the services did is read back from a record file of JSON lines,
 * filtered by call name.
 */
#include "sdk/Firebase/FirebaseApp.h"

#include "sdk/Firebase/FirebaseAnalytics.h"
#include "sdk/ServiceRecorder.h"
#include "support/EngineTest.h"
#include "support/JsonLines.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Sdk::Firebase::DependencyStatus;
using Sdk::Firebase::FirebaseAnalytics;
using Sdk::Firebase::FirebaseApp;
using ::testing::HasSubstr;

class FirebaseAppTest : public EngineTest {
protected:
    // The base constructor has already run here, so the resets happen with the engine fixture in
    // place.
    FirebaseAppTest() {
        FirebaseApp::Reset();
        FirebaseAnalytics::Reset();
    }
    void TearDown() override {
        FirebaseApp::Reset();
        FirebaseAnalytics::Reset();
        EngineTest::TearDown();
    }

    static std::vector<nlohmann::ordered_json> Records(const std::string& call) {
        return RecordsOfCall(ReadJsonLines(Sdk::ServiceRecorder(FirebaseAnalytics::SERVICE_NAME).FilePath()),
                             call);
    }
};

TEST_F(FirebaseAppTest, TheContinuationRunsOnceOnAWorkerWithTheChosenStatus) {
    const DependencyStatus statuses[] = {DependencyStatus::Available, DependencyStatus::UnavailableMissing,
                                         DependencyStatus::UnavailableUpdaterequired};
    for (const DependencyStatus status : statuses) {
        SCOPED_TRACE(ToString(status));
        // The first pass leaves a default instance behind, which would break the null check for
        // the two unavailable statuses. The status is chosen after the reset because Reset puts it
        // back to Available.
        FirebaseApp::Reset();
        FirebaseApp::SetDependencyStatus(status);
        std::vector<DependencyStatus> answers;
        // Stays empty if the continuation never ran, which a plain thread id could not show.
        std::optional<std::thread::id> answeredOn;
        FirebaseApp::CheckAndFixDependenciesAsync([&](DependencyStatus answer) {
            answers.push_back(answer);
            answeredOn = std::this_thread::get_id();
        });
        FirebaseApp::WaitForPendingChecks();

        // Comparing the whole vector checks the count as well as the value: a second call would
        // give two entries.
        EXPECT_EQ(answers, std::vector<DependencyStatus>{status});
        ASSERT_TRUE(answeredOn);
        EXPECT_NE(*answeredOn, std::this_thread::get_id());
        EXPECT_EQ(FirebaseApp::DefaultInstance() != nullptr, status == DependencyStatus::Available);
        EXPECT_EQ(Records("check_dependencies").back()["status"], ToString(status));
    }
}

TEST_F(FirebaseAppTest, TheDefaultInstanceExistsOnlyFromAnAvailableAnswerUntilReset) {
    EXPECT_EQ(FirebaseApp::DefaultInstance(), nullptr);
    // Starts as neither null nor a real instance: had the continuation not run, the comparison
    // with DefaultInstance below would fail.
    FirebaseApp* seen = reinterpret_cast<FirebaseApp*>(1);
    FirebaseApp::CheckAndFixDependenciesAsync(
        [&](DependencyStatus) { seen = FirebaseApp::DefaultInstance(); });
    FirebaseApp::WaitForPendingChecks();
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(FirebaseApp::DefaultInstance(), seen);

    // Chosen before Reset to show that Reset undoes it. The answer variable also starts as
    // UnavailableOther, so it can only end as Available if the continuation stored that.
    FirebaseApp::SetDependencyStatus(DependencyStatus::UnavailableOther);
    FirebaseApp::Reset();
    EXPECT_EQ(FirebaseApp::DefaultInstance(), nullptr);
    DependencyStatus answer = DependencyStatus::UnavailableOther;
    FirebaseApp::CheckAndFixDependenciesAsync([&](DependencyStatus status) { answer = status; });
    FirebaseApp::WaitForPendingChecks();
    EXPECT_EQ(answer, DependencyStatus::Available);
}

TEST_F(FirebaseAppTest, AContinuationThatThrowsIsLoggedAndAnEmptyOneIsSkipped) {
    auto capture = LogCapture::Install();
    FirebaseApp::CheckAndFixDependenciesAsync(
        [](DependencyStatus) { throw std::runtime_error("continuation broke"); });
    FirebaseApp::CheckAndFixDependenciesAsync({});
    FirebaseApp::WaitForPendingChecks();

    ASSERT_EQ(capture->lines.size(), 1u);
    EXPECT_THAT(capture->lines[0].message, HasSubstr("continuation broke"));
    // Both checks are recorded, whatever became of their continuations.
    EXPECT_EQ(Records("check_dependencies").size(), 2u);
}

TEST_F(FirebaseAppTest, WaitingJoinsChecksThatContinuationsStartedAndAContinuationMayWaitItself) {
    // Atomic because the inner and the outer continuation may count on two workers at once.
    std::atomic<int> answered = 0;
    FirebaseApp::CheckAndFixDependenciesAsync([&](DependencyStatus) {
        FirebaseApp::CheckAndFixDependenciesAsync([&](DependencyStatus) { ++answered; });
        // This wait runs inside a pending check, so it must not wait for its own check to end, or
        // it would never return.
        FirebaseApp::WaitForPendingChecks();
        ++answered;
    });
    FirebaseApp::WaitForPendingChecks();
    EXPECT_EQ(answered, 2);
}

// Run under the tsan preset: continuations call the analytics service from workers while the main thread
// does.
TEST_F(FirebaseAppTest, ConcurrentChecksAndEventsAreRaceFree) {
    constexpr int CHECKS = 8;
    for (int i = 0; i < CHECKS; ++i)
        FirebaseApp::CheckAndFixDependenciesAsync([i](DependencyStatus) {
            FirebaseAnalytics::SetUserId("user" + std::to_string(i));
            FirebaseAnalytics::LogEvent("worker_event", {{"index", int64_t{i}}});
        });
    // No wait comes between the loops, so these calls can overlap with the workers.
    for (int i = 0; i < CHECKS; ++i) {
        FirebaseAnalytics::LogEvent("main_event", {{"index", int64_t{i}}});
        FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
        FirebaseApp::DefaultInstance();
    }
    FirebaseApp::WaitForPendingChecks();

    EXPECT_EQ(Records("check_dependencies").size(), size_t{CHECKS});
    EXPECT_EQ(Records("set_user_id").size(), size_t{CHECKS});
    // 8 events from the workers and 8 from the main thread make 16; a lost or broken record would
    // change the count.
    EXPECT_EQ(Records("log_event").size(), size_t{2 * CHECKS});
    EXPECT_NE(FirebaseApp::DefaultInstance(), nullptr);
}

TEST_F(FirebaseAppTest, ACheckStillRunningAtExitIsJoinedAndFinishes) {
    // The block runs in a child process, which exits while the continuation still sleeps. The
    // parent then finds the late event in the record file they share.
    EXPECT_EXIT(
        {
            FirebaseApp::CheckAndFixDependenciesAsync([](DependencyStatus) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                FirebaseAnalytics::LogEvent("late_event", {});
            });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Records("log_event").size(), 1u);
}
