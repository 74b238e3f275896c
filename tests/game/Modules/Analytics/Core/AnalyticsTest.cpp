/*
 * Covers the analytics core: spreading calls over the registered platforms, start-up, the
 * component that lives across scenes, and the retention events. Two recording platforms write into
 * one shared journal, so a test can check the order between them as well as the calls. What goes
 * to the attribution SDK is read back from the file that its recorder writes. InitInternal creates
 * the component and hooks the app events, while Init starts the platforms and the SDK; the tests
 * that use both call them in that order. Time is replaced by a fixed clock where days or dates
 * matter.
 */
#include "Modules/Analytics/Core/Analytics.h"

#include "Modules/Utility/YarvID/YarvIdHelper.h"
#include "Scenes/GameContent.h"
#include "Utility/DateTimeUtils/DateTimeUtils.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/SceneManager.h"
#include "engine/Platform/AppEvents.h"
#include "engine/Storage/PlayerPrefs.h"
#include "sdk/Attribution/AttributionSdk.h"
#include "sdk/ServiceRecorder.h"
#include "support/GameTest.h"
#include "support/JsonLines.h"
#include "support/LogCapture.h"
#include "support/RecordingAnalyticsPlatform.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <stdexcept>

using Modules::Analytics::Core::Analytics;
using Modules::Utility::Parameters::ParameterMap;
using Sdk::Attribution::AttributionSdk;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Utility::DateTimeUtils::DateTimeUtils;

class AnalyticsTest : public GameTest {
protected:
    // The fixed install moment, in UTC seconds. Tests move the clock relative to it, so elapsed
    // days can be read from the offset.
    static constexpr int32_t INSTALL_TS = 1'700'000'000;
    static constexpr int64_t HOUR = 3600;
    static constexpr int64_t DAY = 24 * HOUR;

    // Replaces both the current time and the local offset. The values are captured by copy because
    // the clock source is called after this function has returned.
    static void SetClock(int64_t utcSeconds, int64_t localOffsetSeconds) {
        DateTimeUtils::SetClockSource(
            {[=] { return DateTimeUtils::TimePoint(std::chrono::seconds(utcSeconds)); },
             [=](DateTimeUtils::TimePoint) { return std::chrono::seconds(localOffsetSeconds); }});
    }
    void AddBoth() {
        Analytics::AddPlatform(first);
        Analytics::AddPlatform(second);
    }

    static std::filesystem::path AttributionFile() {
        return Sdk::ServiceRecorder(AttributionSdk::SERVICE_NAME).FilePath();
    }
    // Lists only the recorded "event" calls, in file order, leaving out others such as init, start
    // and log.
    static std::vector<std::string> AttributionEventNames() {
        std::vector<std::string> names;
        for (const auto& record : RecordsOfCall(ReadJsonLines(AttributionFile()), "event"))
            names.push_back(record["name"].get<std::string>());
        return names;
    }

    // Declared before the platforms, whose initialisers take its address.
    std::vector<std::string> journal;
    // Registration goes by type, so two objects of one class would count as a single platform. The
    // template number makes the two types distinct.
    std::shared_ptr<RecordingAnalyticsPlatformOfType<0>> first =
        std::make_shared<RecordingAnalyticsPlatformOfType<0>>("A", &journal);
    std::shared_ptr<RecordingAnalyticsPlatformOfType<1>> second =
        std::make_shared<RecordingAnalyticsPlatformOfType<1>>("B", &journal);
};

TEST_F(AnalyticsTest, APlatformTypeIsRegisteredOnce) {
    AddBoth();
    // A second object of an already registered type is dropped: "A again" does not appear in the
    // journal, and the first object still gets the event.
    Analytics::AddPlatform(std::make_shared<RecordingAnalyticsPlatformOfType<0>>("A again", &journal));
    Analytics::SendEvent("level_start");

    EXPECT_THAT(journal, ElementsAre("A SendEvent level_start", "B SendEvent level_start"));
    EXPECT_THROW(Analytics::AddPlatform(nullptr), std::invalid_argument);
}

TEST_F(AnalyticsTest, EveryCallReachesEveryPlatformInRegistrationOrder) {
    // Creates the component, which the data deletion case reaches through GetInstance.
    Analytics::InitInternal();
    AddBoth();
    const struct {
        const char* expected;
        std::function<void()> call;
    } cases[] = {
        {"SendEvent level_fail", [] { Analytics::SendEvent("level_fail"); }},
        {"SetUserId user-1", [] { Analytics::SetUserId("user-1"); }},
        {"HandleException boom", [] { Analytics::OnExceptionCaught(std::runtime_error("boom")); }},
        {"DeletePlatformData", [] { Analytics::GetInstance()->DeleteAnalyticsData(); }},
    };
    for (const auto& c : cases) {
        journal.clear();
        c.call();
        // The exact list shows that each platform got the call once and that A, registered first,
        // came first.
        EXPECT_THAT(journal, ElementsAre(std::string("A ") + c.expected, std::string("B ") + c.expected));
    }
}

TEST_F(AnalyticsTest, EveryPlatformGetsTheSameMapAndAnAbsentOneIsEmpty) {
    AddBoth();
    auto capture = LogCapture::Install();
    ParameterMap parameters{{"level_no", int32_t{4}}};
    Analytics::SendEvent("level_start", parameters);
    Analytics::SendEvent("popup_open");

    ASSERT_EQ(first->events.size(), 2u);
    ASSERT_EQ(second->events.size(), 2u);
    // Both platforms see the caller's own map, not copies, so the addresses match as well as the
    // contents.
    EXPECT_EQ(first->events[0].address, &parameters);
    EXPECT_EQ(second->events[0].address, &parameters);
    EXPECT_EQ(first->events[0].parameters, parameters);
    // The second send gave no map; the platforms still receive one, with nothing in it.
    EXPECT_TRUE(first->events[1].parameters.Empty());
    EXPECT_TRUE(second->events[1].parameters.Empty());
    ASSERT_EQ(capture->lines.size(), 2u);
    EXPECT_EQ(capture->lines[0].message, "[analytics] Event logged: level_start");
}

TEST_F(AnalyticsTest, AFailingPlatformIsLoggedAndTheOthersStillGetTheCall) {
    AddBoth();
    auto capture = LogCapture::Install();
    // Makes A throw from its calls, so it leaves no journal entry and only B's lines are expected.
    first->failure = "platform down";

    EXPECT_NO_THROW(Analytics::SendEvent("level_start"));
    EXPECT_NO_THROW(Analytics::OnExceptionCaught(std::logic_error("boom")));

    EXPECT_THAT(journal, ElementsAre("B SendEvent level_start", "B HandleException boom"));
    // One error for each failed call. The line at index 1 is the ordinary event log, which is
    // still written after A's failure.
    ASSERT_EQ(capture->Count(Engine::LogType::Error), 2u);
    EXPECT_THAT(capture->lines[0].message,
                HasSubstr("RecordingAnalyticsPlatformOfType<0> failed in SendEvent: "
                          "platform down"));
    EXPECT_EQ(capture->lines[1].message, "[analytics] Event logged: level_start");
    EXPECT_THAT(capture->lines[2].message, HasSubstr("failed in HandleException: platform down"));
}

TEST_F(AnalyticsTest, EveryPlatformSavesWhenTheAppQuitsOrGoesToTheBackground) {
    AddBoth();
    Analytics::InitInternal();
    // The repeated call must not hook the app events twice, or each of the two moments below would
    // save each platform twice.
    Analytics::InitInternal();

    Engine::AppEvents::EnteredBackground().Invoke();
    Engine::AppEvents::Quitting().Invoke();

    EXPECT_THAT(journal, ElementsAre("A Save", "B Save", "A Save", "B Save"));
}

TEST_F(AnalyticsTest, AnFtueStepCarriesOnlyItsNameAndIndex) {
    AddBoth();
    Analytics::SendFTUEEvent("first_match", 3);

    ASSERT_EQ(first->events.size(), 1u);
    // The core adds no user id here, and the step name and index are the whole map.
    EXPECT_EQ(first->events[0].name, "ftue_step");
    EXPECT_EQ(first->events[0].parameters,
              (ParameterMap{{"step_name", std::string("first_match")}, {"index", int32_t{3}}}));
}

TEST_F(AnalyticsTest, InitRunsOncePerRun) {
    AddBoth();
    Analytics::InitInternal();
    Analytics::Init();
    Analytics::Init();

    const std::string id = Modules::Utility::YarvID::YarvIdHelper::GetID();
    // The order matters: platforms are initialised first, then told the user id, and only then
    // sent the account link. The second Init adds nothing.
    EXPECT_THAT(journal, ElementsAre("A Initialize", "B Initialize", "A SetUserId " + id, "B SetUserId " + id,
                                     "A SendEvent account_link", "B SendEvent account_link"));
    // The SDK must be started only once too, and it does not show in the journal, so its own
    // records are counted.
    const auto records = ReadJsonLines(AttributionFile());
    EXPECT_EQ(RecordsOfCall(records, "init").size(), 1u);
    EXPECT_EQ(RecordsOfCall(records, "start").size(), 1u);
}

TEST_F(AnalyticsTest, TheAccountLinkCarriesExactlyTheUserIdAndTheDeviceId) {
    AddBoth();
    Analytics::InitInternal();
    Analytics::Init();

    ASSERT_EQ(second->events.size(), 1u);
    // An exact comparison, so an extra entry would fail the test just as a missing one would.
    EXPECT_EQ(second->events[0].parameters,
              (ParameterMap{{"user_id", Modules::Utility::YarvID::YarvIdHelper::GetID()},
                            {"appsflyer_id", AttributionSdk::GetDeviceId()}}));
}

TEST_F(AnalyticsTest, TheConversionAnswerReachesTheComponentOnALaterFrame) {
    Analytics::InitInternal();
    // Init then runs after frame 1, which makes the later frame number meaningful: the answer is
    // not recorded during Init itself but in frame 2.
    StepFrames(1);
    Analytics::Init();
    EXPECT_THAT(RecordsOfCall(ReadJsonLines(AttributionFile()), "log"), IsEmpty());

    StepFrames(2);
    const auto logs = RecordsOfCall(ReadJsonLines(AttributionFile()), "log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["method"], "onConversionDataSuccess");
    EXPECT_EQ(logs[0]["frame"], 2);
}

TEST_F(AnalyticsTest, TheSettingsKeyIsNeverLoggedOrRecorded) {
    const auto settings = Modules::Analytics::Core::AnalyticsSettings::Load();
    // A missing key would leave the searches below with nothing to look for, so the test stops
    // here.
    ASSERT_TRUE(settings && !settings->AppsFlyerSDKKey.empty());
    AddBoth();
    auto capture = LogCapture::Install();
    Analytics::InitInternal();
    Analytics::Init();
    StepFrames(2);

    // The record only tells that a key was set, which also proves that the key reached the SDK
    // before its text is searched for.
    EXPECT_TRUE(RecordsOfCall(ReadJsonLines(AttributionFile()), "init").at(0)["key_set"].get<bool>());
    EXPECT_THAT(ReadWholeFile(AttributionFile()), Not(HasSubstr(settings->AppsFlyerSDKKey)));
    // The loop below would pass without checking anything if no line had been captured.
    ASSERT_THAT(capture->lines, Not(IsEmpty()));
    for (const auto& line : capture->lines)
        EXPECT_THAT(line.message, Not(HasSubstr(settings->AppsFlyerSDKKey)));
}

TEST_F(AnalyticsTest, OneSurvivingComponentDrivesThePlatformsEveryFrame) {
    AddBoth();
    Analytics::InitInternal();
    // Together with the scene load, this tries the two ways to end up with the wrong number of
    // components: a second one created, or the first one lost with its scene.
    Analytics::InitInternal();
    Engine::SceneManager::LoadScene(Game::PLAY_SCENE);
    StepFrames(3, 0.25f);

    Analytics* instance = Analytics::GetInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetGameObject().GetName(), "AnalyticsGO");
    // Objects in the survivor scene are kept when another scene is loaded.
    EXPECT_EQ(&instance->GetGameObject().GetScene(), &Engine::Lifecycle::SurvivorScene());
    EXPECT_EQ(Engine::FindFirstObjectOfType<Analytics>(), instance);
    size_t components = 0;
    // Counts by type over all components, since finding the first one would not reveal a second.
    for (const auto& component : Engine::Lifecycle::AllComponents())
        components += dynamic_cast<Analytics*>(component.Get()) ? 1 : 0;
    EXPECT_EQ(components, 1u);
    // Three frames give three updates of 0.25. A second component would have doubled them.
    EXPECT_THAT(first->updateDeltaTimes, ElementsAre(0.25f, 0.25f, 0.25f));
}

TEST_F(AnalyticsTest, RetentionIsSentOncePerDayCountFromDayOneToSixty) {
    AddBoth();
    // The day count is the elapsed time in whole days: 30 hours gives 1, one second short of a day
    // gives 0, and 60 days and 12 hours gives 60. Counts below 1 or above 60 send nothing, nor
    // does a count equal to the one last sent.
    const struct {
        const char* name;
        std::optional<int32_t> lastSent;
        int64_t sinceInstall;
        std::vector<std::string> sent;
        int32_t lastSentAfter;
    } cases[] = {
        {"30 hours", std::nullopt, 30 * HOUR, {"mmp_user_retained_d1"}, 1},
        {"later on day 1", 1, 40 * HOUR, {}, 1},
        {"just short of a day", std::nullopt, DAY - 1, {}, -1},
        {"day 60", std::nullopt, 60 * DAY, {"mmp_user_retained_d60"}, 60},
        {"day 60 and a half", std::nullopt, 60 * DAY + 12 * HOUR, {"mmp_user_retained_d60"}, 60},
        {"day 61", std::nullopt, 61 * DAY, {}, -1},
        {"day 5 again", 5, 5 * DAY + HOUR, {}, 5},
        {"day 6 after day 5", 5, 6 * DAY, {"mmp_user_retained_d6"}, 6},
        {"clock before install", std::nullopt, -2 * DAY, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record file would otherwise still hold the events of earlier cases.
        std::filesystem::remove(AttributionFile());
        Engine::PlayerPrefs::SetInt(Analytics::INSTALL_TIMESTAMP_KEY, INSTALL_TS);
        // Removed first so that a case without a last sent day really starts with none; its
        // expected -1 is the default returned for an absent key.
        Engine::PlayerPrefs::DeleteKey(Analytics::LAST_CLUSTER_DATE_KEY);
        if (c.lastSent)
            Engine::PlayerPrefs::SetInt(Analytics::LAST_CLUSTER_DATE_KEY, *c.lastSent);
        SetClock(INSTALL_TS + c.sinceInstall, 0);

        Analytics::SendRetention();
        EXPECT_EQ(AttributionEventNames(), c.sent);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(Analytics::LAST_CLUSTER_DATE_KEY, -1), c.lastSentAfter);
    }
    // Retention goes to the attribution SDK alone, so the platforms registered above have heard
    // nothing.
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(AnalyticsTest, TheFirstLaunchRecordsTheInstallMomentAndSendsNoRetention) {
    SetClock(INSTALL_TS, 0);
    Analytics::InitInternal();
    // Runs past the component's first frame, where retention is sent. With the install recorded at
    // this same moment, zero days have passed.
    StepFrames(2);

    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Analytics::INSTALL_TIMESTAMP_KEY, -1), INSTALL_TS);
    EXPECT_THAT(AttributionEventNames(), IsEmpty());
}

TEST_F(AnalyticsTest, TheComponentsFirstFrameSendsTheRetentionEvent) {
    Engine::PlayerPrefs::SetInt(Analytics::INSTALL_TIMESTAMP_KEY, INSTALL_TS);
    SetClock(INSTALL_TS + 30 * HOUR, 0);
    Analytics::InitInternal();
    // InitInternal alone sends nothing; it takes the component's first frame. Three frames follow,
    // to show that later ones do not repeat the event.
    EXPECT_THAT(AttributionEventNames(), IsEmpty());
    StepFrames(3);
    EXPECT_THAT(AttributionEventNames(), ElementsAre("mmp_user_retained_d1"));
}

TEST_F(AnalyticsTest, TheInstallDateIsTheStoredMomentInLocalTime) {
    SetClock(INSTALL_TS, 3 * HOUR);
    // The local time is the stored moment plus the offset: 1,700,000,000 + 10,800 = 1,700,010,800
    // seconds.
    const DateTimeUtils::LocalTime expected =
        std::chrono::local_seconds(std::chrono::seconds(INSTALL_TS + 3 * HOUR));
    EXPECT_EQ(Analytics::GetInstallDate(), expected);
    // Asking for the date stored the moment, as there was none yet. It is kept in UTC, without the
    // three hours.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Analytics::INSTALL_TIMESTAMP_KEY, -1), INSTALL_TS);

    // Five days later the answer is unchanged, which shows that it comes from the stored moment
    // and not from the current clock.
    SetClock(INSTALL_TS + 5 * DAY, 3 * HOUR);
    EXPECT_EQ(Analytics::GetInstallDate(), expected);
}
