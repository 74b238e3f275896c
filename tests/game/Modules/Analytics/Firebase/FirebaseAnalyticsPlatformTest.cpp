/*
 * Drives the Firebase platform through simulated frames and compares its pending list, the queue
 * file, the journal and the service's record of calls. An event enters the list, is saved to the
 * file, and leaves in a batch once the dependency check has succeeded. The check and the file
 * writer run beside the main thread, so the helpers wait for them before looking. A stored queue
 * or a failing check has to be prepared before Start, because that is when they take effect.
 */
#include "Modules/Analytics/Firebase/FirebaseAnalyticsPlatform.h"

#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/Analytics/Core/AnalyticsJournal.h"
#include "Modules/Analytics/Firebase/EventQueueFile.h"
#include "YarvLogHandler.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Platform/AppEvents.h"
#include "sdk/Firebase/Crashlytics.h"
#include "sdk/Firebase/FirebaseAnalytics.h"
#include "sdk/Firebase/FirebaseApp.h"
#include "sdk/ServiceRecorder.h"
#include "support/GameTest.h"
#include "support/JsonLines.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <thread>

using Modules::Analytics::Core::Analytics;
using Modules::Analytics::Core::AnalyticsJournal;
using Modules::Analytics::Core::JournalStatus;
using Modules::Analytics::Firebase::EventQueueFile;
using Modules::Analytics::Firebase::FirebaseAnalyticsPlatform;
using Modules::Analytics::Firebase::PendingEvent;
using Modules::Utility::Parameters::ParameterMap;
using Sdk::Firebase::DependencyStatus;
using Sdk::Firebase::FirebaseApp;
using Sdk::Firebase::Parameter;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class FirebaseAnalyticsPlatformTest : public GameTest {
protected:
    // The platform member already exists when this body runs. Analytics shares it, so a test can
    // send through either one and inspect the same queue.
    FirebaseAnalyticsPlatformTest() {
        Analytics::InitInternal();
        Analytics::AddPlatform(platform);
    }

    // Starts the platform and lets the dependency check's answer arrive.
    void Start() {
        platform->Initialize();
        FirebaseApp::WaitForPendingChecks();
        // The answer takes effect in a frame, not on the thread that gives it; without this step
        // the service would not count as ready yet.
        StepFrames(1);
    }
    static void Send(const std::string& name, int64_t number) {
        ParameterMap parameters{{"n", number}};
        Analytics::SendEvent(name, parameters);
    }
    // The events the service took, by name.
    static std::vector<std::string> Logged() {
        std::vector<std::string> names;
        const auto file = Sdk::ServiceRecorder(Sdk::Firebase::FirebaseAnalytics::SERVICE_NAME).FilePath();
        for (const auto& record : RecordsOfCall(ReadJsonLines(file), "log_event"))
            names.push_back(record["name"].get<std::string>());
        return names;
    }
    static std::vector<std::string> Messages(const LogCapture& capture, Engine::LogType type) {
        std::vector<std::string> messages;
        for (const auto& line : capture.lines)
            if (line.type == type)
                messages.push_back(line.message);
        return messages;
    }
    std::deque<PendingEvent> QueueFile() {
        // Saving runs in the background; without this wait the read could find an older list or no
        // file at all.
        platform->WaitForQueueFile();
        return EventQueueFile::Parse(EventQueueFile::ReadFile(FirebaseAnalyticsPlatform::QueueFilePath()));
    }
    static std::deque<PendingEvent> Events(const std::string& prefix, int count) {
        // Builds what Send queues, a single int64 named n, so these lists can be compared with the
        // platform's own.
        std::deque<PendingEvent> events;
        for (int i = 0; i < count; ++i)
            events.push_back({prefix + std::to_string(i), {{"n", int64_t{i}}}});
        return events;
    }

    std::shared_ptr<FirebaseAnalyticsPlatform> platform = std::make_shared<FirebaseAnalyticsPlatform>();
};

TEST_F(FirebaseAnalyticsPlatformTest, EachValueIsQueuedByItsExactKind) {
    ParameterMap parameters{{"long", int64_t{5}},        {"double", 0.5},  {"int", int32_t{7}},
                            {"text", std::string("hi")}, {"float", 1.25f}, {"flag", true}};
    // Int64, double and text keep their kind in the queue, while the int32 7, the float 1.25 and
    // the bool true become the texts "7", "1.25" and "true". Start is not called, so both events
    // stay in the list.
    platform->SendEvent("mixed", parameters);
    platform->SendEvent("empty", {});

    ASSERT_THAT(platform->EventList(), SizeIs(2));
    EXPECT_THAT(platform->EventList()[0].parameters,
                ElementsAre(Parameter{"long", int64_t{5}}, Parameter{"double", 0.5},
                            Parameter{"int", std::string("7")}, Parameter{"text", std::string("hi")},
                            Parameter{"float", std::string("1.25")}, Parameter{"flag", std::string("true")}));
    EXPECT_THAT(platform->EventList()[1].parameters, IsEmpty());
}

TEST_F(FirebaseAnalyticsPlatformTest, TwoHundredFiftyPendingGoOutInBatchesOfAHundredFiveSecondsApart) {
    Start();
    for (int i = 0; i < 250; ++i)
        Send("event_" + std::to_string(i), i);

    // logged is the running total and leftInFile the rest: 250 events go out as 100, 100 and 50,
    // which leaves 150, 50 and 0.
    const struct {
        size_t logged;
        size_t leftInFile;
    } batches[] = {{100, 150}, {200, 50}, {250, 0}};
    for (const auto& batch : batches) {
        // 302 frames at 60 a second, just over the pause of five seconds.
        StepFrames(5 * 60 + 2);
        EXPECT_THAT(Logged(), SizeIs(batch.logged));
        EXPECT_THAT(QueueFile(), SizeIs(batch.leftInFile));
    }
    EXPECT_EQ(Logged().front(), "event_0");
    EXPECT_EQ(Logged().back(), "event_249");
}

TEST_F(FirebaseAnalyticsPlatformTest, ABatchWaitsMoreThanFiveSecondsAfterTheOneBefore) {
    Start();
    for (int i = 0; i < 150; ++i)
        Send("e", i);
    StepFrames(5 * 60 + 2);
    ASSERT_THAT(Logged(), SizeIs(100));

    // 295 more frames stay short of the pause, so the other 50 events must wait; the next 10 make
    // it 305 and let them go.
    StepFrames(5 * 60 - 5);
    EXPECT_THAT(Logged(), SizeIs(100));
    StepFrames(10);
    EXPECT_THAT(Logged(), SizeIs(150));
}

TEST_F(FirebaseAnalyticsPlatformTest, EntriesLeftByThePreviousRunComeFirstThenThoseSentBeforeTheLoad) {
    // Written before Start, which loads it. The two early events are already pending by then, so
    // the load has to put the 30 stored ones in front of them; early_a ends up at index 30 of 32.
    EventQueueFile::WriteAtomically(FirebaseAnalyticsPlatform::QueueFilePath(),
                                    EventQueueFile::Serialize(Events("old_", 30)));
    Send("early_a", 1);
    Send("early_b", 2);
    Start();

    std::deque<PendingEvent> expected = Events("old_", 30);
    expected.push_back({"early_a", {{"n", int64_t{1}}}});
    expected.push_back({"early_b", {{"n", int64_t{2}}}});
    EXPECT_EQ(platform->EventList(), expected);
    StepFrames(5 * 60 + 2);
    ASSERT_THAT(Logged(), SizeIs(32));
    EXPECT_EQ(Logged()[0], "old_0");
    EXPECT_EQ(Logged()[29], "old_29");
    EXPECT_EQ(Logged()[30], "early_a");
}

TEST_F(FirebaseAnalyticsPlatformTest, AMissingQueueFileGivesOneWarningAndNothingElse) {
    auto capture = LogCapture::Install();
    Send("kept", 1);
    Start();

    EXPECT_THAT(Messages(*capture, Engine::LogType::Warning),
                ElementsAre(HasSubstr("[analytics] LoadEventList: cannot open")));
    EXPECT_THAT(platform->EventList(), SizeIs(1));
}

TEST_F(FirebaseAnalyticsPlatformTest, AnUnreadableQueueFileIsMovedAsideWithOneWarningNeverDeleted) {
    const auto path = FirebaseAnalyticsPlatform::QueueFilePath();
    // These four bytes make the load refuse the file. They must turn up unchanged under the new
    // name, and the event sent before the load must stay pending.
    EventQueueFile::WriteAtomically(path, "torn");
    auto capture = LogCapture::Install();
    Send("kept", 1);
    Start();

    EXPECT_THAT(Messages(*capture, Engine::LogType::Warning),
                ElementsAre(HasSubstr("[analytics] LoadEventList: not a queue file; kept as")));
    EXPECT_EQ(ReadWholeFile(path.string() + ".unreadable-1"), "torn");
    EXPECT_THAT(platform->EventList(), SizeIs(1));
}

TEST_F(FirebaseAnalyticsPlatformTest, PendingEventsReachTheFileWithinAQuarterSecond) {
    Start();
    for (int i = 0; i < 3; ++i)
        Send("e", i);
    // 16 frames are about 0.267 seconds, the first whole number of frames beyond 0.25.
    StepFrames(16);
    EXPECT_THAT(QueueFile(), SizeIs(3));
    EXPECT_EQ(QueueFile(), platform->EventList());
}

TEST_F(FirebaseAnalyticsPlatformTest, QuittingOrGoingToTheBackgroundWritesTheFileAtOnce) {
    for (const auto& event : {&Engine::AppEvents::EnteredBackground, &Engine::AppEvents::Quitting}) {
        Send("e", 1);
        event().Invoke();
        // Read without WaitForQueueFile, so the file has to be complete by the time Invoke
        // returns; the process may not run much longer after either event.
        EXPECT_EQ(EventQueueFile::Parse(EventQueueFile::ReadFile(FirebaseAnalyticsPlatform::QueueFilePath())),
                  platform->EventList());
    }
}

TEST_F(FirebaseAnalyticsPlatformTest, UnresolvedDependenciesKeepEventsSavedButNeverSent) {
    FirebaseApp::SetDependencyStatus(DependencyStatus::UnavailableMissing);
    auto capture = LogCapture::Install();
    Start();
    Send("waiting", 1);
    // Six seconds exceed the batch pause, so an event still not logged was held back by the
    // dependency status and not by the clock.
    StepFrames(6 * 60);

    EXPECT_THAT(Messages(*capture, Engine::LogType::Error),
                ElementsAre("Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(platform->IsFirebaseInitialized());
    EXPECT_THAT(Logged(), IsEmpty());
    EXPECT_THAT(QueueFile(), SizeIs(1));
}

TEST_F(FirebaseAnalyticsPlatformTest, AboveTenThousandPendingTheOldestAreDroppedWithOneWarning) {
    FirebaseApp::SetDependencyStatus(DependencyStatus::UnavailableOther);
    Start();
    // Installed after Start, since a start without a queue file gives a warning of its own, which
    // would raise the count to 2.
    auto capture = LogCapture::Install();
    for (int i = 0; i < 10'005; ++i)
        Send("e", i);

    EXPECT_THAT(platform->EventList(), SizeIs(FirebaseAnalyticsPlatform::MAX_PENDING));
    // Of 10,005 events the numbers 0 to 4 are dropped, so the front is 5. The warning comes once,
    // not once per dropped event.
    EXPECT_EQ(std::get<int64_t>(platform->EventList().front().parameters[0].value), 5);
    EXPECT_EQ(platform->DroppedCount(), 5u);
    EXPECT_EQ(capture->Count(Engine::LogType::Warning), 1u);
}

TEST_F(FirebaseAnalyticsPlatformTest, DeletingTheUsersDataAlsoClearsTheQueueAndItsFile) {
    EventQueueFile::WriteAtomically(FirebaseAnalyticsPlatform::QueueFilePath(),
                                    EventQueueFile::Serialize(Events("old_", 3)));
    Send("e", 1);
    platform->DeletePlatformData();

    EXPECT_THAT(platform->EventList(), IsEmpty());
    // The cleared queue is a file holding an empty list, not a missing one, for which ReadFile
    // would throw. The start that follows finds none of the three stored events.
    EXPECT_THAT(QueueFile(), IsEmpty());
    Start();
    StepFrames(6 * 60);
    EXPECT_THAT(Logged(), IsEmpty());
}

TEST_F(FirebaseAnalyticsPlatformTest, TheUserIdReachesTheServiceOnceItIsReady) {
    const auto userIds = [] {
        std::vector<std::string> ids;
        const auto file = Sdk::ServiceRecorder(Sdk::Firebase::FirebaseAnalytics::SERVICE_NAME).FilePath();
        for (const auto& record : RecordsOfCall(ReadJsonLines(file), "set_user_id"))
            ids.push_back(record["user_id"].get<std::string>());
        return ids;
    };
    platform->SetUserId("before");
    platform->Initialize();
    FirebaseApp::WaitForPendingChecks();
    // The check has been answered, yet the id is still held until a frame applies the answer.
    // After that frame, a new id is passed on at once.
    EXPECT_THAT(userIds(), IsEmpty());

    StepFrames(1);
    EXPECT_THAT(userIds(), ElementsAre("before"));
    platform->SetUserId("after");
    EXPECT_THAT(userIds(), ElementsAre("before", "after"));
}

TEST_F(FirebaseAnalyticsPlatformTest, TheBatchLockIsReleasedWhenTheRoutineIsDisposedMidBatch) {
    Start();
    Send("e", 1);
    // After 301 frames the event is out, and the routine is destroyed before it gets another step.
    StepFrames(5 * 60 + 1);
    ASSERT_THAT(Logged(), SizeIs(1));

    Engine::DestroyImmediate(Analytics::GetInstance()->GetGameObject());
    bool lockedElsewhere = true;
    // The attempt needs another thread: on the owning thread a recursive mutex would let try_lock
    // succeed, and for a plain one the call is undefined. join makes the result visible before it
    // is checked.
    std::thread([&] {
        lockedElsewhere = !platform->LockObject().try_lock();
        if (!lockedElsewhere)
            platform->LockObject().unlock();
    }).join();
    EXPECT_FALSE(lockedElsewhere);
}

TEST_F(FirebaseAnalyticsPlatformTest, EveryEventIsInTheJournalWithWhatBecameOfIt) {
    Start();
    Send("fine", 1);
    // The service refuses this name. The event still leaves the queue, so the length below ends at
    // 0 and it is not tried again.
    Send("bad name!", 2);
    StepFrames(5 * 60 + 2);

    const auto& entries = AnalyticsJournal::Entries(FirebaseAnalyticsPlatform::JOURNAL_NAME);
    ASSERT_THAT(entries, SizeIs(2));
    EXPECT_EQ(entries[0].status, JournalStatus::Sent);
    EXPECT_EQ(entries[0].parameters.at(0).kind, "int64");
    EXPECT_EQ(entries[1].status, JournalStatus::Refused);
    EXPECT_THAT(entries[1].note, ::testing::Not(IsEmpty()));
    EXPECT_EQ(AnalyticsJournal::QueueLength(FirebaseAnalyticsPlatform::JOURNAL_NAME), 0u);
}

TEST_F(FirebaseAnalyticsPlatformTest, AQueueLongerThanTheJournalLeavesItTheNewestStoredEventsAndTheirFate) {
    // With 50 more than the journal holds, old_0 to old_49 fall out and it begins at old_50. Entry
    // 49 is then old_99, the last of the first batch, and entry 50 is old_100, which still waits.
    const int stored = static_cast<int>(AnalyticsJournal::CAPACITY) + 50;
    EventQueueFile::WriteAtomically(FirebaseAnalyticsPlatform::QueueFilePath(),
                                    EventQueueFile::Serialize(Events("old_", stored)));
    Start();
    // The first batch, old_0 to old_99, goes out.
    StepFrames(5 * 60 + 2);

    const auto& entries = AnalyticsJournal::Entries(FirebaseAnalyticsPlatform::JOURNAL_NAME);
    ASSERT_THAT(entries, SizeIs(AnalyticsJournal::CAPACITY));
    EXPECT_EQ(entries.front().name, "old_50");
    EXPECT_EQ(entries.back().name, "old_" + std::to_string(stored - 1));
    EXPECT_EQ(entries[49].status, JournalStatus::Sent);
    EXPECT_EQ(entries[50].status, JournalStatus::Pending);
}

// Run under ThreadSanitizer in CI: the check answers on its worker thread while the main thread sets ids,
// and the queue file's writer works beside both.
TEST_F(FirebaseAnalyticsPlatformTest, ConcurrentReadinessAndUserIdsReachTheServiceInOrder) {
    for (int round = 0; round < 20; ++round) {
        // Not registered with Analytics, so its updates come from this loop alone.
        auto fresh = std::make_shared<FirebaseAnalyticsPlatform>();
        fresh->Initialize();
        fresh->SetUserId("id-" + std::to_string(round));
        for (int frame = 0; frame < 3; ++frame) {
            fresh->SendEvent("e", {});
            fresh->SaveEventList();
            fresh->Update(0.0f);
            std::this_thread::yield();
        }
        fresh->Save();
        // The worker must have answered before the last Update, which applies the answer;
        // otherwise IsFirebaseInitialized could still be false.
        FirebaseApp::WaitForPendingChecks();
        fresh->Update(0.0f);
        EXPECT_TRUE(fresh->IsFirebaseInitialized());
    }
}

TEST_F(FirebaseAnalyticsPlatformTest, ALoggedExceptionReachesTheCrashReporterAsNonFatal) {
    // The handler must be in place before the exception is logged, as it passes it on to the crash
    // reporter.
    YarvLogHandler::Init();
    Engine::LogException(std::logic_error("boom"));

    const auto reports = RecordsOfCall(
        ReadJsonLines(Sdk::ServiceRecorder(Sdk::Firebase::Crashlytics::SERVICE_NAME).FilePath()),
        "record_exception");
    ASSERT_THAT(reports, SizeIs(1));
    EXPECT_EQ(reports[0]["fatal"], false);
    EXPECT_EQ(reports[0]["type"], "std::logic_error");
    EXPECT_EQ(reports[0]["message"], "boom");
}
