/*
 * Drives the attribution service and checks its two outputs: the strings a recording receiver
 * collects and the JSON lines in the service's record file. Starting the service leaves an answer
 * pending, and DeliverPendingCallbacks hands it over once a later frame has come. The service is
 * reached through static calls, so the fixture resets it before and after each test. The stored
 * device id and the trace of an earlier launch outlive such a reset.
 */
#include "sdk/Attribution/AttributionSdk.h"

#include "engine/Core/Frame.h"
#include "engine/Storage/PlayerPrefs.h"
#include "sdk/ServiceRecorder.h"
#include "support/EngineTest.h"
#include "support/InstallStream.h"
#include "support/JsonLines.h"
#include "support/LogCapture.h"
#include "support/UuidFormat.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using Sdk::Attribution::AttributionSdk;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// Flattens each callback into one string, the kind first and then the payload, so a single
// ElementsAre checks kind, content, order and number of calls together.
class RecordingReceiver final : public Sdk::Attribution::IConversionDataReceiver {
public:
    void onConversionDataSuccess(const std::string& data) override { calls.push_back("success " + data); }
    void onConversionDataFail(const std::string& error) override { calls.push_back("fail " + error); }
    void onAppOpenAttribution(const std::string& data) override { calls.push_back("open " + data); }
    void onAppOpenAttributionFailure(const std::string& error) override {
        calls.push_back("open fail " + error);
    }
    std::vector<std::string> calls;
};

} // namespace

class AttributionSdkTest : public EngineTest {
protected:
    AttributionSdkTest() { AttributionSdk::Reset(); }
    void TearDown() override {
        // Comes before the base class's tear-down, while the receiver that InitSdk was given by
        // pointer is still alive.
        AttributionSdk::Reset();
        EngineTest::TearDown();
    }

    static std::vector<nlohmann::ordered_json> Records() {
        return ReadJsonLines(Sdk::ServiceRecorder(AttributionSdk::SERVICE_NAME).FilePath());
    }
    // One frame of the game, in which the owner of the receiver gives the service its frame step.
    static void NextFrame() {
        // The step has to come first: a delivery in the same frame as StartSdk hands over nothing.
        StepFrames(1);
        AttributionSdk::DeliverPendingCallbacks();
    }

    RecordingReceiver receiver;
};

TEST_F(AttributionSdkTest, TheConversionAnswerArrivesOnALaterFrameOnly) {
    const struct {
        const char* devKey;
        const char* expected;
    } cases[] = {
        {"dev-key", R"(success {"af_status":"Organic","is_first_launch":true})"},
        {"", "fail developer key missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.devKey);
        // The first case expects is_first_launch to be true, so no trace of an earlier launch may
        // be left.
        Engine::PlayerPrefs::DeleteAll();
        // Both cases share the receiver; uncleared, the second would also find the first's success
        // string.
        receiver.calls.clear();
        AttributionSdk::InitSdk(c.devKey, std::nullopt, &receiver);
        AttributionSdk::StartSdk();
        // Asking for delivery in the frame of the start must not bring the answer early.
        AttributionSdk::DeliverPendingCallbacks();
        EXPECT_THAT(receiver.calls, IsEmpty());

        NextFrame();
        EXPECT_THAT(receiver.calls, ElementsAre(c.expected));
        // Another frame adds nothing: one start gives one answer.
        NextFrame();
        EXPECT_THAT(receiver.calls, ElementsAre(c.expected));
    }
}

TEST_F(AttributionSdkTest, ALaterLaunchOnTheSameDeviceIsNoFirstLaunch) {
    AttributionSdk::InitSdk("dev-key", std::nullopt, &receiver);
    AttributionSdk::StartSdk();
    // Plays the end of the first launch. No frame has passed, so the first answer is never
    // delivered and the receiver sees only the second one.
    AttributionSdk::Reset();
    AttributionSdk::InitSdk("dev-key", std::nullopt, &receiver);
    AttributionSdk::StartSdk();
    NextFrame();
    EXPECT_THAT(receiver.calls, ElementsAre(R"(success {"af_status":"Organic","is_first_launch":false})"));
}

TEST_F(AttributionSdkTest, ARemovedReceiverGetsNothing) {
    AttributionSdk::InitSdk("dev-key", std::nullopt, &receiver);
    AttributionSdk::StartSdk();
    // Removed while the answer is still pending, so delivery has to notice that the receiver is
    // gone.
    AttributionSdk::RemoveReceiver(&receiver);
    NextFrame();
    EXPECT_THAT(receiver.calls, IsEmpty());
    // The callback is recorded even so, with delivered false; at(0) throws when there is no such
    // record, which also fails the test.
    EXPECT_FALSE(RecordsOfCall(Records(), "callback").at(0)["delivered"].get<bool>());
}

TEST_F(AttributionSdkTest, TheDeveloperKeyIsNeverRecorded) {
    const std::string devKey = "SECRET-DEV-KEY-4711";
    AttributionSdk::InitSdk(devKey, "id123", &receiver);
    AttributionSdk::StartSdk();
    NextFrame();

    const auto init = RecordsOfCall(Records(), "init");
    ASSERT_EQ(init.size(), 1u);
    // The record tells whether a key was given, not which one.
    EXPECT_TRUE(init[0]["key_set"].get<bool>());
    EXPECT_EQ(init[0]["app_id"], "id123");
    // Searches the raw text of the file, so the key would be found under whatever call or field it
    // was written.
    EXPECT_THAT(ReadWholeFile(Sdk::ServiceRecorder(AttributionSdk::SERVICE_NAME).FilePath()),
                Not(HasSubstr(devKey)));
}

TEST_F(AttributionSdkTest, TheDeviceIdIsStoredOnTheDevice) {
    const std::string id = AttributionSdk::GetDeviceId();
    EXPECT_TRUE(IsCanonicalUuidV4(id)) << id;
    Engine::PlayerPrefs::Close();
    EXPECT_EQ(AttributionSdk::GetDeviceId(), id);
    // Reads the stored value directly, since an id merely remembered by the service would also
    // pass the check above.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AttributionSdk::DEVICE_ID_KEY), id);
}

// Installs started with the same --seed are still different devices; only the install stream's own seed
// repeats an id.
TEST_F(AttributionSdkTest, TheDeviceIdFollowsTheInstallStreamNotTheGamesSeed) {
    ExpectFollowsTheInstallStreamOnly([] {
        // With the prefs emptied, each call has to make a new id instead of returning the stored
        // one.
        Engine::PlayerPrefs::DeleteAll();
        return AttributionSdk::GetDeviceId();
    });
}

TEST_F(AttributionSdkTest, EventsAreRecordedWithOrWithoutValues) {
    // Events are recorded without InitSdk or StartSdk having been called.
    AttributionSdk::SendEvent("mmp_user_retained_d7", std::nullopt);
    AttributionSdk::SendEvent("purchase", AttributionSdk::EventValues{{"af_revenue", "0.99"}});

    const auto events = RecordsOfCall(Records(), "event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "mmp_user_retained_d7");
    EXPECT_TRUE(events[0]["values"].is_null());
    EXPECT_EQ(events[1]["values"], nlohmann::ordered_json({{"af_revenue", "0.99"}}));
}

TEST_F(AttributionSdkTest, LogLinesReachTheEngineLogOnlyInDebug) {
    auto capture = LogCapture::Install();
    AttributionSdk::Log("quiet", "not shown");
    AttributionSdk::SetIsDebug(true);
    AttributionSdk::Log("onConversionDataSuccess", "payload");

    ASSERT_EQ(capture->lines.size(), 1u);
    EXPECT_EQ(capture->lines[0].message, "[attribution] onConversionDataSuccess: payload");
    // Both lines are in the record file; the debug switch decides only about the engine log.
    EXPECT_EQ(RecordsOfCall(Records(), "log").size(), 2u);
}
