/*
 * Drives the collector client through a scripted transport and reads its requests as the service
 * would. The first Pump sends only an init request; its answer decides whether queued events
 * follow and supplies the server time for their timestamps. Pump must therefore run once to send
 * and again after each answer to act on it. Events wait in a SQLite outbox, so Relaunch, which
 * builds a new client over the same file, finds them again.
 */
#include "sdk/GameAnalytics/CollectorClient.h"

#include "sdk/Http/Gzip.h"
#include "sdk/Http/Signature.h"
#include "support/LogCapture.h"
#include "support/ScriptedTransport.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <memory>

using namespace std::chrono_literals;
using nlohmann::json;
using Sdk::ClientStatus;
using Sdk::GameAnalytics::CollectorClient;
using Sdk::GameAnalytics::CollectorSettings;
using Sdk::GameAnalytics::DeviceFacts;
using ::testing::HasSubstr;

namespace {

const CollectorSettings SETTINGS{"http://127.0.0.1:9", "0123456789abcdef0123456789abcdef",
                                 "fedcba9876543210fedcba9876543210fedcba98"};
const DeviceFacts DEVICE{"linux", "linux 6.1.0", "unknown", "x86_64", "0.1.0"};

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

class CollectorClientTest : public ::testing::Test {
protected:
    CollectorClientTest() { Relaunch(); }

    void Relaunch() {
        // Closes the old client before the new one opens the same file. Zero retry delays spare
        // the tests any waiting.
        client.reset();
        client = std::make_unique<CollectorClient>(SETTINGS, "user-1", DEVICE, transport,
                                                   Sdk::RetryPolicy(0ms, 0ms), folder.Path() / "ga.sqlite");
    }

    // The body of the last request as the service reads it, after checking its gzip and signature.
    json LastBody() const {
        const Sdk::Http::HttpRequest& request = transport.requests.back();
        // Matches the name exactly and gives an empty string for a missing header, so the checks
        // below fail on it.
        const auto header = [&](const std::string& name) {
            for (const auto& [key, value] : request.headers)
                if (key == name)
                    return value;
            return std::string();
        };
        EXPECT_EQ(header("Content-Encoding"), "gzip");
        // The signature covers the compressed bytes as sent, not the JSON text inside them.
        EXPECT_EQ(header("Authorization"), Sdk::Http::HmacSha256Base64(SETTINGS.secretKey, request.body));
        // Unpacks at most 1 << 20 = 1048576 bytes. If that fails, parsing "null" still gives a
        // value, and the failed expectation reports the problem.
        const auto text = Sdk::Http::Gunzip(request.body, 1 << 20);
        EXPECT_TRUE(text.has_value());
        return json::parse(text.value_or("null"));
    }

    // Sends the init request, answers it and pumps again, so with enabled set and events queued
    // the last request on return is their batch. The default server time is taken anew at each
    // call and matches this device's clock.
    void Init(bool enabled, int64_t serverTs = Now()) {
        client->Pump();
        ASSERT_EQ(transport.requests.back().url, SETTINGS.url + "/v2/" + SETTINGS.gameKey + "/init");
        transport.Answer(
            200, json{{"enabled", enabled}, {"server_ts", serverTs}, {"flags", json::array()}}.dump());
        client->Pump();
    }

    TempDir folder;
    ScriptedTransport transport;
    std::unique_ptr<CollectorClient> client;
};

TEST_F(CollectorClientTest, InitComesFirstThenSignedGzippedEventsWithTheDefaultAnnotations) {
    client->StartSession();
    client->AddProgression("Start:3", std::nullopt);
    client->AddDesign("popup_open", 0.0, {{"popup_name", "Settings"}});
    client->Pump();
    // Three calls have queued events, yet only init goes out until it is answered.
    ASSERT_EQ(transport.requests.size(), 1u);
    EXPECT_EQ(transport.requests[0].label, "gameanalytics init") << "the label carries no key";
    EXPECT_EQ(LastBody(),
              (json{{"platform", "linux"}, {"os_version", "linux 6.1.0"}, {"sdk_version", "rest api v2"}}));
    // The server is an hour ahead of this device: client_ts follows the server.
    transport.Answer(200, json{{"enabled", true}, {"server_ts", Now() + 3600}}.dump());
    client->Pump();

    ASSERT_EQ(transport.requests.size(), 2u);
    EXPECT_EQ(transport.requests[1].url, SETTINGS.url + "/v2/" + SETTINGS.gameKey + "/events");
    const json events = LastBody();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["category"], "user");
    EXPECT_EQ(events[1]["category"], "progression");
    EXPECT_EQ(events[1]["event_id"], "Start:3");
    EXPECT_FALSE(events[1].contains("score"));
    EXPECT_EQ(events[2]["event_id"], "popup_open");
    EXPECT_EQ(events[2]["custom_fields"], (json{{"popup_name", "Settings"}}));
    for (const json& event : events) {
        EXPECT_EQ(event["v"], 2);
        EXPECT_EQ(event["user_id"], "user-1");
        // These events were queued before the server time was known, so the shift of 3600 seconds
        // must reach them too. The 5 seconds allow for time passing during the test.
        EXPECT_NEAR(event["client_ts"].get<double>(), static_cast<double>(Now() + 3600), 5.0);
        EXPECT_EQ(event["session_num"], 1);
        EXPECT_EQ(event["session_id"], events[0]["session_id"]);
        for (const char* field : {"sdk_version", "os_version", "manufacturer", "device", "platform", "build"})
            EXPECT_TRUE(event.contains(field)) << field;
    }
    transport.Answer(200);
    client->Pump();
    EXPECT_EQ(client->Status().outboxLength, 0u);
}

TEST_F(CollectorClientTest, InitEnabledFalseSendsNothingFurther) {
    client->StartSession();
    Init(false);
    client->AddDesign("popup_open", 0.0, json::object());
    client->Pump();
    EXPECT_EQ(transport.requests.size(), 1u);
    EXPECT_EQ(client->Status().state, ClientStatus::State::Off);
    // The user event from StartSession and the design event added after the refusal: being off
    // stops sending, not queueing.
    EXPECT_EQ(client->Status().outboxLength, 2u) << "kept for a launch the service takes them";
}

TEST_F(CollectorClientTest, SessionsAreCountedAcrossLaunchesAndEndWithTheirLength) {
    client->StartSession();
    client->EndSession();
    Relaunch();
    client->StartSession();
    // The first launch never pumped, so its two events come from the file and go out ahead of the
    // new session's.
    Init(true);
    const json events = LastBody();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1]["category"], "session_end");
    EXPECT_EQ(events[1]["length"], 0);
    EXPECT_EQ(events[0]["session_num"], 1);
    EXPECT_EQ(events[2]["session_num"], 2);
    EXPECT_NE(events[2]["session_id"], events[0]["session_id"]);
}

TEST_F(CollectorClientTest, RefusedEventsAreDroppedAndEachKindLoggedOnce) {
    const auto log = LogCapture::Install();
    client->StartSession();
    Init(true);
    // Both entries have the same type and path, and the answer is given twice: four mentions of
    // one kind must give one log line, even across batches.
    const json refusals = {{"errors",
                            {{{"event", 0}, {"path", "/event_id"}, {"error_type", "not_in_range"}},
                             {{"event", 1}, {"path", "/event_id"}, {"error_type", "not_in_range"}}}}};
    transport.Answer(400, refusals.dump());
    client->Pump();
    client->AddDesign("again", 0.0, json::object());
    client->Pump();
    transport.Answer(400, refusals.dump());
    client->Pump();
    EXPECT_EQ(client->Status().outboxLength, 0u);
    EXPECT_EQ(client->Status().lastError, "refused: not_in_range at /event_id");
    ASSERT_EQ(log->Count(Engine::LogType::Error), 1u);
    EXPECT_THAT(log->lines.back().message, HasSubstr("not_in_range at /event_id"));
    // This fixture has no TearDown of its own, so the test resets the logger itself.
    Engine::Logger::Reset();
}

TEST_F(CollectorClientTest, NetworkErrorsAndBusyAnswersKeepTheEventsForTheNextTry) {
    client->StartSession();
    client->Pump();
    transport.Fail(Sdk::Http::HttpOutcome::NetworkError, "connection refused");
    client->Pump();
    EXPECT_EQ(client->Status().lastError, "init: connection refused");
    Init(true);
    for (int status : {503, 500, 429}) {
        transport.Answer(status);
        // The pumps must take in the answer and also put the batch out again, since the next round
        // answers a new request.
        client->Pump();
        client->Pump();
        EXPECT_EQ(client->Status().outboxLength, 1u) << status;
    }
    EXPECT_EQ(LastBody()[0]["category"], "user");
}
