/*
 * Exercises the in-memory record of analytics events, kept as a separate bounded list for each
 * platform. Adding an event returns an id, which is later used to change that event's status and
 * note; ids are drawn from one rising sequence across platforms. A platform can also have a
 * callback that reports its queue length. All of this is static state, so Reset is needed to start
 * again within one test.
 */
#include "Modules/Analytics/Core/AnalyticsJournal.h"

#include "engine/Core/Time.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

using Modules::Analytics::Core::AnalyticsJournal;
using Modules::Analytics::Core::JournalEntry;
using Modules::Analytics::Core::JournalParameter;
using Modules::Analytics::Core::JournalStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AnalyticsJournalTest : public GameTest {
protected:
    // Copies the names out in stored order, oldest first, so that a whole list can be compared at
    // once.
    static std::vector<std::string> Names(std::string_view platform) {
        std::vector<std::string> names;
        for (const JournalEntry& entry : AnalyticsJournal::Entries(platform))
            names.push_back(entry.name);
        return names;
    }

    static std::vector<JournalStatus> Statuses(std::string_view platform) {
        std::vector<JournalStatus> statuses;
        for (const JournalEntry& entry : AnalyticsJournal::Entries(platform))
            statuses.push_back(entry.status);
        return statuses;
    }
};

TEST_F(AnalyticsJournalTest, KeepsTheLastEventsOfEachPlatformWithTheirRealTime) {
    // A time scale of zero stops scaled time, so an entry stamped with it could not show the 2.5
    // seconds that this frame advances.
    Engine::Time::SetTimeScale(0.0f);
    Engine::Time::BeginFrame(2.5f);
    // With the loop below this makes 201 events for one platform, one more than the capacity of
    // 200, so this first one is pushed out.
    const uint64_t first = AnalyticsJournal::Add("firebase", "level_start", {{"level", "int", "3"}});
    const uint64_t other = AnalyticsJournal::Add("gameanalytics", "design", {}, JournalStatus::Sent);
    for (size_t index = 1; index <= AnalyticsJournal::CAPACITY; ++index)
        AnalyticsJournal::Add("firebase", "event " + std::to_string(index), {});

    const auto& firebase = AnalyticsJournal::Entries("firebase");
    ASSERT_EQ(firebase.size(), AnalyticsJournal::CAPACITY);
    // The oldest fell out; the other platform kept its own.
    EXPECT_EQ(firebase.front().name, "event 1");
    EXPECT_EQ(firebase.back().name, "event 200");
    // The ids rise in the order of the calls, even from one platform to the next: level_start,
    // then design, then event 1.
    EXPECT_GT(firebase.front().id, other);
    EXPECT_GT(other, first);
    const JournalEntry& design = AnalyticsJournal::Entries("gameanalytics").front();
    EXPECT_EQ(design.status, JournalStatus::Sent);
    // Real time, whatever the time scale.
    EXPECT_DOUBLE_EQ(design.time, 2.5);
    EXPECT_TRUE(design.note.empty());
}

TEST_F(AnalyticsJournalTest, SetStatusChangesOnlyTheEventItNames) {
    // Ids of the journal below: "a" lost its first event past capacity, "b" holds one between a's.
    struct Ids {
        // Filled in anew for each case. The field zero is not assigned and keeps the 0 from value
        // initialisation, an id that must match no event.
        uint64_t fallenOut, oldestKept, onB, newest, next, zero;
    };
    struct Case {
        const char* what;
        // A pointer to member, because the table is written before any id exists; each case picks
        // its id once its own journal is built.
        uint64_t Ids::*id;
        // Index into a's entries that changes, or none.
        std::optional<size_t> changedOnA;
        bool changesB;
    };
    const std::vector<Case> cases = {
        {"the newest", &Ids::newest, AnalyticsJournal::CAPACITY - 1, false},
        {"the oldest kept", &Ids::oldestKept, 0, false},
        {"another platform's", &Ids::onB, std::nullopt, true},
        {"one that fell out", &Ids::fallenOut, std::nullopt, false},
        {"one never given", &Ids::next, std::nullopt, false},
        {"zero", &Ids::zero, std::nullopt, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The journal is static, so without this the events and statuses of the previous case
        // would still be there.
        AnalyticsJournal::Reset();
        Ids ids{};
        ids.fallenOut = AnalyticsJournal::Add("a", "lost", {});
        ids.oldestKept = AnalyticsJournal::Add("a", "kept", {});
        ids.onB = AnalyticsJournal::Add("b", "other", {});
        // Starts at 2, which gives 199 more events. With "lost" and "kept" that is 201 on "a", so
        // "lost" falls out and "kept" becomes entry 0.
        for (size_t index = 2; index <= AnalyticsJournal::CAPACITY; ++index)
            ids.newest = AnalyticsJournal::Add("a", "more", {});
        // The newest event holds the highest id given so far, so one more belongs to no event yet.
        ids.next = ids.newest + 1;

        AnalyticsJournal::SetStatus(ids.*test.id, JournalStatus::Refused, "too long");

        // Events added without a status are Pending. Starting from a full list of those and
        // changing at most one entry also catches a status that lands on a neighbour.
        std::vector<JournalStatus> expectedA(AnalyticsJournal::CAPACITY, JournalStatus::Pending);
        if (test.changedOnA)
            expectedA[*test.changedOnA] = JournalStatus::Refused;
        EXPECT_EQ(Statuses("a"), expectedA);
        EXPECT_THAT(Statuses("b"),
                    ElementsAre(test.changesB ? JournalStatus::Refused : JournalStatus::Pending));
        if (test.changedOnA) {
            EXPECT_EQ(AnalyticsJournal::Entries("a")[*test.changedOnA].note, "too long");
        }
    }
}

TEST_F(AnalyticsJournalTest, ALaterStatusReplacesTheNote) {
    const uint64_t id = AnalyticsJournal::Add("a", "retried", {});
    AnalyticsJournal::SetStatus(id, JournalStatus::Refused, "offline");
    // No note is passed here, and the old "offline" must go with the old status, or a sent event
    // would still show why it had failed.
    AnalyticsJournal::SetStatus(id, JournalStatus::Sent);
    const JournalEntry& entry = AnalyticsJournal::Entries("a").front();
    EXPECT_EQ(entry.status, JournalStatus::Sent);
    EXPECT_TRUE(entry.note.empty());
}

TEST_F(AnalyticsJournalTest, QueueLengthIsAskedOfTheSourceEachTime) {
    size_t queued = 12;
    // No value means that nobody reports a length, which differs from a reported length of 0
    // further down.
    EXPECT_EQ(AnalyticsJournal::QueueLength("firebase"), std::nullopt);
    // The variable is captured by reference, so the change from 12 to 0 is visible without setting
    // the source again. It must outlive the source's use.
    AnalyticsJournal::SetQueueLengthSource("firebase", [&] { return queued; });
    EXPECT_EQ(AnalyticsJournal::QueueLength("firebase"), 12u);
    queued = 0;
    EXPECT_EQ(AnalyticsJournal::QueueLength("firebase"), 0u);
    // Events leave the source in place; an empty source takes it away.
    AnalyticsJournal::Add("firebase", "level_start", {});
    EXPECT_EQ(AnalyticsJournal::QueueLength("firebase"), 0u);
    AnalyticsJournal::SetQueueLengthSource("firebase", {});
    EXPECT_EQ(AnalyticsJournal::QueueLength("firebase"), std::nullopt);
    EXPECT_EQ(AnalyticsJournal::QueueLength("nobody"), std::nullopt);
}

TEST_F(AnalyticsJournalTest, PlatformsComeInTheOrderTheyFirstAppeared) {
    AnalyticsJournal::Add("gameanalytics", "first", {});
    // Taken before 21 other platforms join. Its size is read through this same reference
    // afterwards, so the list must not move when the journal grows.
    const auto& gameAnalytics = AnalyticsJournal::Entries("gameanalytics");
    AnalyticsJournal::SetQueueLengthSource("firebase", [] { return size_t{0}; });
    AnalyticsJournal::Add("firebase", "second", {});
    AnalyticsJournal::Add("gameanalytics", "third", {});
    for (int index = 0; index < 20; ++index)
        AnalyticsJournal::Add("platform " + std::to_string(index), "filler", {});

    const std::vector<std::string> platforms = AnalyticsJournal::Platforms();
    // Two named platforms and 20 numbered ones. The third event went to a platform already listed
    // and adds no entry.
    ASSERT_EQ(platforms.size(), 22u);
    EXPECT_THAT(std::vector(platforms.begin(), platforms.begin() + 3),
                ElementsAre("gameanalytics", "firebase", "platform 0"));
    // A platform's entries stay where they were while others join.
    EXPECT_EQ(gameAnalytics.size(), 2u);
    EXPECT_THAT(Names("gameanalytics"), ElementsAre("first", "third"));
    // Asking for an unknown platform gives an empty list, not an error.
    EXPECT_THAT(AnalyticsJournal::Entries("nobody"), IsEmpty());

    // Clears the queue length sources along with the entries, as the last check shows.
    AnalyticsJournal::Reset();
    EXPECT_THAT(AnalyticsJournal::Platforms(), IsEmpty());
    EXPECT_EQ(AnalyticsJournal::QueueLength("firebase"), std::nullopt);
}
