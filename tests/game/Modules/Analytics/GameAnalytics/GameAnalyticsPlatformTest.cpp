/*
 * Sends events through the GameAnalytics platform and compares the calls in the service's record
 * file, and the journal's entries, with what is expected. An event is mapped when it is sent, to a
 * progression event or a design event, and is held if the service has not started. The start needs
 * Initialize and after it a user id or a frame. Platform, service and journal keep static state,
 * so the fixture resets all three before and after each test.
 */
#include "Modules/Analytics/GameAnalytics/GameAnalyticsPlatform.h"

#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/Analytics/Core/AnalyticsJournal.h"
#include "Modules/Utility/YarvID/YarvIdHelper.h"
#include "sdk/GameAnalytics/GameAnalyticsSdk.h"
#include "sdk/ServiceRecorder.h"
#include "support/GameTest.h"
#include "support/JsonLines.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using Modules::Analytics::Core::Analytics;
using Modules::Analytics::Core::AnalyticsJournal;
using Modules::Analytics::Core::JournalParameter;
using Modules::Analytics::Core::JournalStatus;
using Modules::Analytics::GameAnalytics::GameAnalyticsPlatform;
using Modules::Utility::Parameters::ParameterMap;
using nlohmann::ordered_json;
using Sdk::GameAnalytics::GameAnalyticsSdk;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// The record's call with the members the case names; other members (the frame, ...) are not compared.
ordered_json Picked(const ordered_json& record, const ordered_json& like) {
    // A member the record lacks becomes "<absent>", so a case can demand its absence. The contains
    // check is needed because operator[] on a const object must not be given a missing key.
    // Building in the order of like keeps the record's own member order out of the comparison,
    // which ordered_json would otherwise take into account.
    ordered_json picked = ordered_json::object();
    for (const auto& [key, value] : like.items())
        picked[key] = record.contains(key) ? record[key] : ordered_json("<absent>");
    return picked;
}

} // namespace

class GameAnalyticsPlatformTest : public GameTest {
protected:
    GameAnalyticsPlatformTest() { ResetPlatform(); }
    // Resets again so that static state does not leak into the tests of another fixture.
    void TearDown() override {
        ResetPlatform();
        GameTest::TearDown();
    }
    static void ResetPlatform() {
        GameAnalyticsPlatform::Reset();
        GameAnalyticsSdk::Reset();
        AnalyticsJournal::Reset();
    }

    void Start() {
        platform.Initialize();
        // Coming after Initialize, the id starts the service at once, so no frame has to be
        // stepped.
        platform.SetUserId("user-1");
    }

    static std::filesystem::path RecordFile() {
        return Sdk::ServiceRecorder(GameAnalyticsSdk::SERVICE_NAME).FilePath();
    }
    static std::vector<ordered_json> Records() { return ReadJsonLines(RecordFile()); }
    // The records of event submissions, each cut to the members of like.
    static std::vector<ordered_json> Events(const ordered_json& like) {
        std::vector<ordered_json> events;
        // The file also holds calls such as set_custom_id and initialize, hence the filter; the
        // order of submission is kept.
        for (const auto& record : Records()) {
            const std::string call = record.value("call", "");
            if (call == "design_event" || call == "progression_event")
                events.push_back(Picked(record, like));
        }
        return events;
    }
    static std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        for (const auto& record : Records())
            calls.push_back(record.value("call", ""));
        return calls;
    }
    static const std::deque<Modules::Analytics::Core::JournalEntry>& Journal() {
        return AnalyticsJournal::Entries(GameAnalyticsPlatform::JOURNAL_PLATFORM);
    }

    GameAnalyticsPlatform platform;
};

TEST_F(GameAnalyticsPlatformTest, EventsMapToTheirCategories) {
    // In the three level events, level_index becomes text whether given as 12 or "7", a missing
    // score becomes null and stage is left out. ftue_step joins step_name to its id and keeps it
    // as a field too. popup_open has no mapping of its own: its numbers stay numbers, the bool
    // becomes the text "true", and the empty text gives no field.
    const struct {
        const char* name;
        ParameterMap parameters;
        ordered_json expected;
    } cases[] = {
        {"level_success",
         {{"level_index", int32_t{12}}},
         {{"call", "progression_event"},
          {"status", "Complete"},
          {"progression01", "12"},
          {"score", nullptr},
          {"sent", true}}},
        {"level_start",
         {{"level_index", int32_t{3}}, {"score", int32_t{150}}},
         {{"call", "progression_event"},
          {"status", "Start"},
          {"progression01", "3"},
          {"score", 150},
          {"sent", true}}},
        {"level_fail",
         {{"level_index", std::string("7")}, {"stage", int32_t{2}}},
         {{"call", "progression_event"},
          {"status", "Fail"},
          {"progression01", "7"},
          {"score", nullptr},
          {"sent", true}}},
        {"ftue_step",
         {{"step_name", std::string("first_tap")}, {"index", int32_t{3}}},
         {{"call", "design_event"},
          {"event_id", "ftue_step:first_tap"},
          {"value", nullptr},
          {"custom_fields", {{"step_name", "first_tap"}, {"index", 3.0}}},
          {"merge_fields", false},
          {"sent", true}}},
        {"popup_open",
         {{"popup", std::string("settings")},
          {"count", int64_t{5'000'000'000}},
          {"ratio", 0.25f},
          {"price", 1.5},
          {"first", true},
          {"custom", std::string()}},
         {{"call", "design_event"},
          {"event_id", "popup_open"},
          {"value", 0.0},
          {"custom_fields",
           {{"popup", "settings"}, {"count", 5e9}, {"ratio", 0.25}, {"price", 1.5}, {"first", "true"}}},
          {"merge_fields", false},
          {"sent", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPlatform();
        // Each case needs an empty record file, or Events would also return the events of earlier
        // cases, and a platform not yet started, because the service has just been reset.
        std::filesystem::remove(RecordFile());
        platform = GameAnalyticsPlatform();
        Start();
        platform.SendEvent(c.name, c.parameters);
        EXPECT_THAT(Events(c.expected), ElementsAre(c.expected));
    }
}

TEST_F(GameAnalyticsPlatformTest, AnEventTheTableCannotMapIsLoggedAndSentAsAPlainDesignEvent) {
    // Two things prevent the mapping: a level_index or step_name without text to give, and a score
    // that is not an int32, be it int64, text or double. The event then goes out under its bare
    // name with its parameters as fields, so a level_index of 4 stays the number 4 instead of
    // becoming progression01 "4".
    const struct {
        const char* name;
        ParameterMap parameters;
        const char* missingKey;
        ordered_json fields;
    } cases[] = {
        {"level_start", {{"stage", int32_t{1}}}, "\"level_index\"", {{"stage", 1}}},
        // A key without a value has no text to give, and no custom field.
        {"level_success", {{"level_index", std::monostate{}}}, "\"level_index\"", ordered_json::object()},
        {"ftue_step", {{"index", int32_t{2}}}, "\"step_name\"", {{"index", 2}}},
        {"level_fail",
         {{"level_index", int32_t{4}}, {"score", int64_t{150}}},
         "\"score\"",
         {{"level_index", 4}, {"score", 150}}},
        {"level_start",
         {{"level_index", int32_t{4}}, {"score", std::string("150")}},
         "\"score\"",
         {{"level_index", 4}, {"score", "150"}}},
        {"level_start",
         {{"level_index", int32_t{4}}, {"score", 1.5}},
         "\"score\"",
         {{"level_index", 4}, {"score", 1.5}}},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.missingKey);
        auto capture = LogCapture::Install();
        // The platform stays started across the cases, so the record file is removed each time,
        // while the journal keeps growing and is read from its back.
        std::filesystem::remove(RecordFile());

        EXPECT_NO_THROW(platform.SendEvent(c.name, c.parameters));

        const ordered_json expected = {
            {"event_id", c.name}, {"value", 0.0}, {"custom_fields", c.fields}, {"sent", true}};
        EXPECT_THAT(Events(expected), ElementsAre(expected));
        EXPECT_EQ(Journal().back().status, JournalStatus::Sent);
        ASSERT_EQ(capture->lines.size(), 1u);
        EXPECT_EQ(capture->lines[0].type, Engine::LogType::Error);
        EXPECT_THAT(capture->lines[0].message, HasSubstr("[analytics] "));
        EXPECT_THAT(capture->lines[0].message, HasSubstr(c.name));
        EXPECT_THAT(capture->lines[0].message, HasSubstr(c.missingKey));
    }
}

TEST_F(GameAnalyticsPlatformTest, EventsBeforeTheStartAreHeldAndSentInOrderRightAfterIt) {
    platform.SendEvent("level_start", {{"level_index", int32_t{1}}});
    platform.SendEvent("popup_open", {});
    platform.Initialize();
    // This one is sent after Initialize and finds the table filled. The mapping is fixed on
    // sending, not on leaving: the first level_start stays a design event although the table
    // exists by the time it goes out.
    platform.SendEvent("level_start", {{"level_index", int32_t{2}}});
    ASSERT_THAT(Calls(), IsEmpty());
    EXPECT_EQ(Journal().size(), 3u);
    EXPECT_EQ(Journal()[0].status, JournalStatus::Pending);

    platform.SetUserId("user-1");

    // Before Initialize the table is empty, so even a level event is a plain design event.
    EXPECT_THAT(Calls(), ElementsAre("set_custom_id", "initialize", "design_event", "design_event",
                                     "progression_event"));
    // Picked uses the keys alone, so the empty strings here are not compared with anything.
    EXPECT_THAT(Events({{"event_id", ""}, {"progression01", ""}}),
                ElementsAre(ordered_json{{"event_id", "level_start"}, {"progression01", "<absent>"}},
                            ordered_json{{"event_id", "popup_open"}, {"progression01", "<absent>"}},
                            ordered_json{{"event_id", "<absent>"}, {"progression01", "2"}}));
    // Still three entries: submitting a held event updates the entry made when it was sent and
    // adds none.
    ASSERT_EQ(Journal().size(), 3u);
    for (const auto& entry : Journal())
        EXPECT_EQ(entry.status, JournalStatus::Sent) << entry.name;
    EXPECT_EQ(Journal()[2].name, "progression:Start:2");
}

TEST_F(GameAnalyticsPlatformTest, TheServiceStartsAfterTheFirstUserIdOrElseOnTheFirstUpdate) {
    // An id is passed to the service right away, but before Initialize neither it nor a frame
    // starts anything. Initialize alone does not start the service either, even with the early id
    // known; the next Update does. The id set afterwards is recorded as ignored, and the last
    // Update must not initialize a second time.
    platform.SetUserId("early");
    platform.Update(0.016f);
    EXPECT_THAT(Calls(), ElementsAre("set_custom_id")) << "no start before Initialize";
    platform.Initialize();
    EXPECT_THAT(Calls(), ElementsAre("set_custom_id")) << "the start waits for a user id or a frame";

    platform.Update(0.016f);
    platform.SetUserId("late");
    platform.Update(0.016f);

    const auto records = Records();
    EXPECT_THAT(Calls(), ElementsAre("set_custom_id", "initialize", "set_custom_id"));
    EXPECT_EQ(records[0].value("custom_id", ""), "early");
    EXPECT_TRUE(records[2].contains("ignored"));
}

TEST_F(GameAnalyticsPlatformTest, TheCoreStartsTheServiceWithItsUserIdFirst) {
    // Runs through the core and not through the fixture's own platform object. The id has to be on
    // record before initialize, because one that comes later is ignored, as the test above shows.
    GameAnalyticsPlatform::AddSelf();
    Analytics::InitInternal();
    Analytics::Init();

    const auto records = Records();
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0].value("call", ""), "set_custom_id");
    EXPECT_EQ(records[0].value("custom_id", ""), Modules::Utility::YarvID::YarvIdHelper::GetID());
    EXPECT_EQ(records[1].value("call", ""), "initialize");
    EXPECT_THAT(Events({{"event_id", ""}}), ElementsAre(ordered_json{{"event_id", "account_link"}}));
}

TEST_F(GameAnalyticsPlatformTest, ARefusedEventIsJournaledAsRefusedAndNothingThrows) {
    Start();
    // 300 characters are more than the service takes as an event id. The valid event sent next
    // shows that a refusal leaves the platform working.
    const std::string tooLong(300, 'x');
    EXPECT_NO_THROW(platform.SendEvent(tooLong, {}));
    EXPECT_NO_THROW(platform.SendEvent("popup_open", {}));

    ASSERT_EQ(Journal().size(), 2u);
    EXPECT_EQ(Journal()[0].status, JournalStatus::Refused);
    EXPECT_THAT(Journal()[0].note, Not(IsEmpty()));
    EXPECT_EQ(Journal()[1].status, JournalStatus::Sent);
    EXPECT_THAT(Journal()[1].parameters, IsEmpty());
}

TEST_F(GameAnalyticsPlatformTest, TheJournalKeepsEveryParameterWithItsKind) {
    Start();
    platform.SendEvent("ftue_step", {{"step_name", std::string("first_tap")}, {"index", int32_t{3}}});
    platform.SendEvent("level_start", {{"level_index", int32_t{3}}, {"score", int32_t{150}}});

    ASSERT_EQ(Journal().size(), 2u);
    EXPECT_EQ(Journal()[0].name, "ftue_step:first_tap");
    EXPECT_THAT(Journal()[0].parameters, ElementsAre(JournalParameter{"step_name", "text", "first_tap"},
                                                     JournalParameter{"index", "int32", "3"}));
    // level_index is already part of this name, so score is the one parameter listed, whereas the
    // design event above lists step_name although its name contains it.
    EXPECT_EQ(Journal()[1].name, "progression:Start:3");
    EXPECT_THAT(Journal()[1].parameters, ElementsAre(JournalParameter{"score", "int32", "150"}));
}

TEST_F(GameAnalyticsPlatformTest, DeletingPlatformDataDropsTheHeldEventsAndStopsSubmission) {
    platform.SendEvent("popup_open", {});
    // Called while the first event is still held, which marks it as refused. The service can be
    // started afterwards, but submission stays off, so popup_close is recorded with sent false.
    platform.DeletePlatformData();
    Start();
    platform.SendEvent("popup_close", {});

    ASSERT_EQ(Journal().size(), 2u);
    EXPECT_EQ(Journal()[0].status, JournalStatus::Refused);
    EXPECT_EQ(Journal()[1].status, JournalStatus::Refused);
    // The held event never reaches the service; the later one is dropped by it.
    EXPECT_THAT(Events({{"event_id", ""}, {"sent", ""}}),
                ElementsAre(ordered_json{{"event_id", "popup_close"}, {"sent", false}}));
}
