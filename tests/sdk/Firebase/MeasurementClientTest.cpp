/*
 * Drives the measurement client against a scripted transport, so no network is touched. Events go
 * into an outbox kept in a SQLite file; Pump turns them into requests and takes in the answers the
 * test gives. The tests cover how batches are split, what survives a relaunch over the same file,
 * and which answers keep or drop events.
 */
#include "sdk/Firebase/MeasurementClient.h"

#include "support/ScriptedTransport.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;
using nlohmann::json;
using Sdk::Firebase::MeasurementClient;
using Sdk::Firebase::MeasurementSettings;
using Sdk::Firebase::Parameter;

namespace {

// The colons, the ampersand and the equals sign must be percent-encoded in the query: the expected
// URL below has %3A, %26 and %3D.
const MeasurementSettings SETTINGS{"http://127.0.0.1:9", "1:123:android:abc", "s3cret&x=y"};

} // namespace

class MeasurementClientTest : public ::testing::Test {
protected:
    MeasurementClientTest() { Relaunch(); }

    void Relaunch() {
        // The old client goes first, so two clients never hold the same file. The zero delays make
        // a retry due at the next Pump.
        client.reset();
        client = std::make_unique<MeasurementClient>(SETTINGS, transport, Sdk::RetryPolicy(0ms, 0ms),
                                                     folder.Path() / "mp.sqlite");
    }
    json Body(size_t request) const { return json::parse(transport.requests.at(request).body); }
    // Answers every request as it comes, until nothing is left.
    void Deliver() {
        for (client->Pump(); transport.Unanswered() > 0; client->Pump())
            transport.Answer(204);
    }

    // Members are destroyed in reverse order, so the client goes before the transport and the
    // folder it works with.
    TempDir folder;
    ScriptedTransport transport;
    std::unique_ptr<MeasurementClient> client;
};

TEST_F(MeasurementClientTest, ABatchGoesInRequestsOfAtMost25OneUserEachWithParameterKindsKept) {
    client->SetUserId("user-1");
    for (int i = 0; i < 30; ++i)
        client->Add("level_start",
                    {{"level_number", int64_t{i}}, {"ratio", 2.0}, {"level_name", std::string("Level_1")}});
    client->SetUserId("user-2");
    client->Add("popup_open", {});
    Deliver();

    ASSERT_EQ(transport.requests.size(), 3u);
    EXPECT_EQ(transport.requests[0].url,
              SETTINGS.url + "/mp/collect?firebase_app_id=1%3A123%3Aandroid%3Aabc&api_secret=s3cret%26x%3Dy");
    EXPECT_EQ(transport.requests[0].label, "firebase collect") << "the label carries no secret";
    EXPECT_EQ(Body(0)["events"].size(), 25u);
    EXPECT_EQ(Body(1)["events"].size(), 5u);
    EXPECT_EQ(Body(2)["events"].size(), 1u);
    EXPECT_EQ(Body(0)["user_id"], "user-1");
    EXPECT_EQ(Body(2)["user_id"], "user-2");
    // A named copy, since Body returns a temporary and params refers into it.
    const json second = Body(1);
    // The first request took events 0 to 24, so index 4 here is event 25 + 4 = 29, the last of
    // user-1.
    const json& params = second["events"][4]["params"];
    EXPECT_TRUE(params["level_number"].is_number_integer());
    EXPECT_EQ(params["level_number"], 29);
    EXPECT_TRUE(params["ratio"].is_number_float());
    EXPECT_EQ(params["level_name"], "Level_1");
    EXPECT_EQ(client->Status().outboxLength, 0u);
}

TEST_F(MeasurementClientTest, TheAppInstanceIdIsMadeOnceAndKeptAcrossLaunches) {
    const std::string id = client->AppInstanceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(
        std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(c) && !std::isupper(c); }));
    Relaunch();
    EXPECT_EQ(client->AppInstanceId(), id);
    client->Add("popup_open", {});
    Deliver();
    EXPECT_EQ(Body(0)["app_instance_id"], id);
}

TEST_F(MeasurementClientTest, ServerErrorsAreRetriedAndRefusalsDropped) {
    client->Add("popup_open", {});
    client->Pump();
    transport.Answer(503);
    // One Pump takes in the 503 and sends the event again, with the same body.
    client->Pump();
    EXPECT_EQ(client->Status().outboxLength, 1u);
    EXPECT_EQ(client->Status().lastError, "collect: answered 503");
    ASSERT_EQ(transport.requests.size(), 2u);
    EXPECT_EQ(Body(1), Body(0));
    transport.Answer(403);
    client->Pump();
    EXPECT_EQ(client->Status().outboxLength, 0u);
}
