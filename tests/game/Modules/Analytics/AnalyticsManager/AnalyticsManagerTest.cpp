/*
 * Checks what a recording platform receives when events are sent through AnalyticsManager.
 * Ordinary events pass through the gather handlers, which add entries to the parameter map next to
 * the user id, before the platform sees them; FTUE steps skip those handlers and take their name
 * and index from the asset that a test writes. The one-time steps also depend on a key in
 * PlayerPrefs, so a launch is imitated by resetting the in-memory state and closing the store.
 * Handlers must be subscribed before the send they are meant to affect, and the recorded events
 * cleared before the next single-event check.
 */
#include "Modules/Analytics/AnalyticsManager/AnalyticsManager.h"

#include "FTUE/FTUEAssetFolder.h"
#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEHelper.h"
#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/Utility/YarvID/YarvIdHelper.h"
#include "engine/Storage/PlayerPrefs.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"
#include "support/RecordingAnalyticsPlatform.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Modules::Analytics::AnalyticsManager::AnalyticsManager;
using Modules::Analytics::AnalyticsManager::FTUE::AnalyticsFTUEType;
using Modules::Utility::Parameters::ParameterMap;
using ::testing::IsEmpty;

// The recording platform is registered in the constructor, so a test body can send straight away.
// The fixture keeps its own pointer to read back what arrived.
class AnalyticsManagerTest : public GameTest {
protected:
    AnalyticsManagerTest() { Modules::Analytics::Core::Analytics::AddPlatform(platform); }

    static std::string UserId() { return Modules::Utility::YarvID::YarvIdHelper::GetID(); }
    // Subscribes a handler that adds key = value.
    static Engine::ListenerId SubscribeAdding(std::string key, std::string value) {
        // The key and value are captured by copy because the handler runs at a later send, when
        // this call's arguments are gone.
        return AnalyticsManager::GatherAnyEventParameters().Subscribe(
            [key, value](ParameterMap& parameters) { parameters.Add(key, value); });
    }
    void SubscribeBothModules() {
        SubscribeAdding("ab_values", "ab");
        SubscribeAdding("inventory_counts", "inv");
    }
    // Holds only for a test that has sent exactly one event since the list was last cleared. With
    // none, the expectation is recorded and at(0) then throws, which ends the test instead of
    // reading past the end.
    const RecordingAnalyticsPlatform::Event& OnlyEvent() const {
        EXPECT_EQ(platform->events.size(), 1u);
        return platform->events.at(0);
    }

    std::shared_ptr<RecordingAnalyticsPlatform> platform = std::make_shared<RecordingAnalyticsPlatform>();
};

TEST_F(AnalyticsManagerTest, AnAbsentMapGetsTheUserIdThenTheGatheredEntries) {
    // No handler is subscribed yet, so the user id must be the whole map.
    AnalyticsManager::SendEvent("popup_open");
    EXPECT_EQ(OnlyEvent().parameters, (ParameterMap{{"user_id", UserId()}}));

    // OnlyEvent counts from the start of the list, so the first send has to go before the second
    // is checked.
    platform->events.clear();
    SubscribeBothModules();
    AnalyticsManager::SendEvent("popup_open");
    EXPECT_EQ(OnlyEvent().name, "popup_open");
    EXPECT_EQ(OnlyEvent().parameters, (ParameterMap{{"user_id", UserId()},
                                                    {"ab_values", std::string("ab")},
                                                    {"inventory_counts", std::string("inv")}}));
}

TEST_F(AnalyticsManagerTest, TheCallersMapIsCompletedInPlaceAndKeepsItsOwnUserId) {
    SubscribeAdding("ab_values", "ab");
    // The first map has no user id and gains one: custom alone becomes custom, user_id, ab_values.
    // The second brings user_id = caller, which must survive, so it gains only ab_values.
    const struct {
        ParameterMap given;
        ParameterMap expected;
    } cases[] = {
        {{{"custom", std::string("c")}},
         {{"custom", std::string("c")}, {"user_id", UserId()}, {"ab_values", std::string("ab")}}},
        {{{"user_id", std::string("caller")}},
         {{"user_id", std::string("caller")}, {"ab_values", std::string("ab")}}},
    };
    for (const auto& c : cases) {
        platform->events.clear();
        // A fresh copy per case, since the send writes into the map it is given and the expected
        // result is compared with that same object.
        ParameterMap parameters = c.given;
        AnalyticsManager::SendEvent("level_start", &parameters);

        EXPECT_EQ(parameters, c.expected);
        // Equal contents would not show whether the map was copied on the way; the equal address
        // shows that the platform was handed the caller's own object.
        EXPECT_EQ(OnlyEvent().address, &parameters);
        EXPECT_EQ(OnlyEvent().parameters, c.expected);
    }
}

TEST_F(AnalyticsManagerTest, UnsubscribedHandlersStopAndAnUnknownIdChangesNothing) {
    const auto first = SubscribeAdding("first", "1");
    SubscribeAdding("second", "2");
    // The first removal succeeds and the second, with the same id, reports false, as does an id
    // that was not handed out here. The send then shows that the other handler was left in place.
    EXPECT_TRUE(AnalyticsManager::GatherAnyEventParameters().Unsubscribe(first));
    EXPECT_FALSE(AnalyticsManager::GatherAnyEventParameters().Unsubscribe(first));
    EXPECT_FALSE(AnalyticsManager::GatherAnyEventParameters().Unsubscribe(Engine::ListenerId{999}));
    AnalyticsManager::SendEvent("level_fail");

    EXPECT_EQ(OnlyEvent().parameters, (ParameterMap{{"user_id", UserId()}, {"second", std::string("2")}}));
}

TEST_F(AnalyticsManagerTest, AGatherErrorStopsTheLaterHandlersAndTheSend) {
    // Subscribed before "later", because handlers run in order and the point is that the throw
    // keeps the following one from running.
    AnalyticsManager::GatherAnyEventParameters().Subscribe(
        [](ParameterMap&) { throw std::runtime_error("gather failed"); });
    SubscribeAdding("later", "x");
    ParameterMap parameters;

    // The exception reaches the caller, unlike a failure inside a platform, and nothing has been
    // handed to the platform by then.
    EXPECT_THROW(AnalyticsManager::SendEvent("level_start", &parameters), std::runtime_error);
    EXPECT_FALSE(parameters.Contains("later"));
    EXPECT_THAT(platform->events, IsEmpty());
}

TEST_F(AnalyticsManagerTest, ConcurrentSubscribersLoseNoHandler) {
    constexpr int THREADS = 4;
    constexpr int KEPT_PER_THREAD = 100;
    auto& gather = AnalyticsManager::GatherAnyEventParameters();
    std::vector<std::jthread> workers; // joined even when an expectation throws
    for (int thread = 0; thread < THREADS; ++thread) {
        // The thread number is captured by value because the loop goes on changing its variable
        // while the workers run; the shared gather event is captured by reference.
        workers.emplace_back([&gather, thread] {
            for (int i = 0; i < KEPT_PER_THREAD; ++i) {
                // Gives each kept handler its own number: thread 2 with i = 5 gets 205. The number
                // is both key and value, so a lost or doubled handler shows up in the map.
                const int slot = thread * KEPT_PER_THREAD + i;
                gather.Subscribe([slot](ParameterMap& p) { p.Add(std::to_string(slot), slot); });
                // Adding and removing a second handler between the kept ones makes removals
                // compete with other threads' subscriptions.
                const auto passing = gather.Subscribe([](ParameterMap& p) { p.Set("passing", true); });
                gather.Unsubscribe(passing);
            }
        });
    }
    // Invoking meanwhile sees whole lists only: none holds a kept handler twice, which Add would refuse.
    // Several threads' passing handlers may be subscribed at one moment, so they only Set.
    for (int i = 0; i < 20; ++i) {
        ParameterMap meanwhile;
        gather.Invoke(meanwhile);
    }
    // Destroying a jthread joins it, so after this line all 400 kept handlers are subscribed and
    // the passing ones removed. Sending earlier could count too few.
    workers.clear();
    AnalyticsManager::SendEvent("level_start");

    // The numbers are collected in the map's order, which is the order the handlers added them.
    // The user id is left out as it is a string; a leftover "passing" entry would either make
    // std::get throw or spoil the count.
    std::vector<int> ran;
    for (const auto& [key, value] : OnlyEvent().parameters)
        if (key != "user_id")
            ran.push_back(std::get<int32_t>(value));
    ASSERT_EQ(ran.size(), size_t{THREADS * KEPT_PER_THREAD});
    // Each thread's handlers run in the order it subscribed them.
    for (int thread = 0; thread < THREADS; ++thread) {
        std::vector<int> ofThread;
        // Integer division gives the thread back from the slot: 205 / 100 is 2. Threads may
        // interleave in the full list, so only the order within one thread can be checked.
        std::copy_if(ran.begin(), ran.end(), std::back_inserter(ofThread),
                     [thread](int slot) { return slot / KEPT_PER_THREAD == thread; });
        ASSERT_EQ(ofThread.size(), size_t{KEPT_PER_THREAD});
        EXPECT_TRUE(std::is_sorted(ofThread.begin(), ofThread.end())) << "thread " << thread;
    }
}

TEST_F(AnalyticsManagerTest, AnFtueStepGoesStraightToTheCoreWithItsNameAndIndexOnly) {
    // The value 7 has no member name and reads as its digits, so the asset's item is called "7".
    FTUEAssetFolder assets(R"([{"Name": "7", "Index": 4}])");
    // Subscribed so that their entries would show if the step went through the gathering; neither
    // they nor the user id may appear.
    SubscribeBothModules();
    AnalyticsManager::SendFTUEEvent(static_cast<AnalyticsFTUEType>(7));

    EXPECT_EQ(OnlyEvent().name, "ftue_step");
    EXPECT_EQ(OnlyEvent().parameters, (ParameterMap{{"step_name", std::string("7")}, {"index", int32_t{4}}}));

    platform->events.clear();
    // The asset has no item "8", so the lookup throws before anything is sent. This plain call
    // lets the error out, whereas SendFTUEEventOnce logs it.
    EXPECT_THROW(AnalyticsManager::SendFTUEEvent(static_cast<AnalyticsFTUEType>(8)), std::out_of_range);
    EXPECT_THAT(platform->events, IsEmpty());
}

// A step goes out once per install: later calls, in this run or a later launch on the same store, send
// nothing. A step the asset lacks is logged once per run, never thrown, and tried again at the next launch.
TEST_F(AnalyticsManagerTest, AnFtueStepIsSentOncePerInstallAndAStepThatCannotGoIsTriedNextLaunch) {
    FTUEAssetFolder assets(R"([{"Name": "FirstTap", "Index": 1}])");
    const auto log = LogCapture::Install();
    const auto stepsSent = [this] {
        std::vector<std::string> names;
        for (const auto& event : platform->events)
            names.push_back(std::get<std::string>(event.parameters.At("step_name")));
        return names;
    };
    // Drops what this run remembers: the manager's state, the helper's loaded asset and the open
    // store. Without the helper's reset the rewritten asset would not be read. The recorded events
    // stay, so the final list covers both launches.
    const auto relaunch = [] {
        AnalyticsManager::Reset();
        Modules::Analytics::AnalyticsManager::FTUE::AnalyticsFTUEHelper::Reset();
        Engine::PlayerPrefs::Close();
    };

    // Three rounds show both limits at once: FirstTap goes out in the first round only, and the
    // missing FirstMatch leaves one logged exception, not three.
    for (int call = 0; call < 3; ++call) {
        AnalyticsManager::SendFTUEEventOnce(AnalyticsFTUEType::FirstTap);
        EXPECT_NO_THROW(AnalyticsManager::SendFTUEEventOnce(AnalyticsFTUEType::FirstMatch));
    }
    EXPECT_THAT(stepsSent(), ::testing::ElementsAre("FirstTap"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ftue_sent_FirstTap", 0), 1);
    // A step that could not go leaves no key behind, which is what lets the next launch try it
    // again.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("ftue_sent_FirstMatch"));
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 1u);
    EXPECT_EQ(log->Count(Engine::LogType::Error), 0u);

    relaunch();
    assets.Write(R"([{"Name": "FirstTap", "Index": 1}, {"Name": "FirstMatch", "Index": 2}])");
    AnalyticsManager::SendFTUEEventOnce(AnalyticsFTUEType::FirstTap);
    AnalyticsManager::SendFTUEEventOnce(AnalyticsFTUEType::FirstMatch);
    EXPECT_THAT(stepsSent(), ::testing::ElementsAre("FirstTap", "FirstMatch"));
}

// A step the store holds is not asked for again at every call; whatever takes the store's key away, the
// step goes out again at the next call, as on a fresh install.
TEST_F(AnalyticsManagerTest, AnFtueStepGoesAgainOnceTheStoreLosesItsKey) {
    FTUEAssetFolder assets(R"([{"Name": "FirstTap", "Index": 1}])");
    struct Removal {
        const char* name;
        std::function<void()> remove;
    };
    // Each removal needs the key to be there first. The resend in one round stores it again, so
    // the second removal starts from the same state as the first.
    const Removal removals[] = {
        {"the key deleted", [] { Engine::PlayerPrefs::DeleteKey("ftue_sent_FirstTap"); }},
        {"every key deleted", [] { Engine::PlayerPrefs::DeleteAll(); }},
    };
    AnalyticsManager::SendFTUEEventOnce(AnalyticsFTUEType::FirstTap);
    AnalyticsManager::SendFTUEEventOnce(AnalyticsFTUEType::FirstTap);
    EXPECT_EQ(platform->events.size(), 1u);
    for (const Removal& removal : removals) {
        SCOPED_TRACE(removal.name);
        platform->events.clear();
        removal.remove();
        // The first call after the removal sends the step and stores its key; the second must find
        // the key and stay silent.
        AnalyticsManager::SendFTUEEventOnce(AnalyticsFTUEType::FirstTap);
        AnalyticsManager::SendFTUEEventOnce(AnalyticsFTUEType::FirstTap);
        EXPECT_EQ(platform->events.size(), 1u);
        EXPECT_TRUE(Engine::PlayerPrefs::HasKey("ftue_sent_FirstTap"));
    }
}
