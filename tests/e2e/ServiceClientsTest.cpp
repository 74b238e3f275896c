/*
 * Plays analytics events through two real clients over HTTP to a collector running in the test
 * itself, then compares what the collector accepted with what was added. A test first scripts the
 * collector (disabled, failing, refusing or stopped), adds events, flushes under a deadline and
 * reads both ends: the collector's arrivals and the client's outbox. The fixture owns the
 * collector, the transport and the folder holding the clients' database files; the clients are
 * locals of the tests, so they are gone before any of these is destroyed.
 */
#include "sdk/Firebase/MeasurementClient.h"
#include "sdk/GameAnalytics/CollectorClient.h"
#include "sdk/Http/CurlTransport.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tools/collector/CollectorServer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using Collector::CollectorServer;
using Collector::Service;
using nlohmann::json;
using Sdk::Firebase::MeasurementClient;
using Sdk::GameAnalytics::CollectorClient;
using ::testing::HasSubstr;

namespace {

// The collector and both clients are built from these same values, so a signature made by a client
// can match the one the collector checks.
const Collector::CollectorKeys KEYS{"0123456789abcdef0123456789abcdef",
                                    "fedcba9876543210fedcba9876543210fedcba98",
                                    "1:1234567890:android:0123456789abcdef", "mp-secret-0123456789"};
const Sdk::GameAnalytics::DeviceFacts DEVICE{"linux", "linux 6.1.0", "unknown", "x86_64", "0.1.0"};

// Keeps arrival order and skips other categories, so what a session adds on its own does not
// disturb the comparison; an event with no category counts as not design.
std::vector<std::string> DesignIds(const std::vector<json>& events) {
    std::vector<std::string> ids;
    for (const json& event : events)
        if (event.value("category", "") == "design")
            ids.push_back(event["event_id"]);
    return ids;
}

// Nothing is filtered here: one unexpected event of any name makes the comparison fail.
std::vector<std::string> Names(const std::vector<json>& events) {
    std::vector<std::string> names;
    for (const json& event : events)
        names.push_back(event["name"]);
    return names;
}

// Numbered("tap_", 3) gives tap_0, tap_1, tap_2.
std::vector<std::string> Numbered(const char* prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

} // namespace

// Both clients against the loopback collector through the real transport, with back-off shortened to
// nothing so retries cost no waiting.
class ServiceClientsTest : public ::testing::Test {
protected:
    // EXPECT and not ASSERT, as a fatal assertion returns from its function and cannot be used in
    // a constructor.
    ServiceClientsTest() { EXPECT_TRUE(collector.Start()); }

    std::unique_ptr<CollectorClient> NewCollectorClient() {
        // The base URL is read here, once, so the collector must already be started when a client
        // is made.
        auto client = std::make_unique<CollectorClient>(
            Sdk::GameAnalytics::CollectorSettings{collector.BaseUrl(), KEYS.gameKey, KEYS.secretKey},
            "user-1", DEVICE, transport, Sdk::RetryPolicy(0ms, 1ms), folder.Path() / "ga.sqlite");
        client->StartSession();
        return client;
    }
    std::unique_ptr<MeasurementClient> NewMeasurementClient() {
        auto client = std::make_unique<MeasurementClient>(
            Sdk::Firebase::MeasurementSettings{collector.BaseUrl(), KEYS.firebaseAppId, KEYS.apiSecret},
            transport, Sdk::RetryPolicy(0ms, 1ms), folder.Path() / "mp.sqlite");
        client->SetUserId("user-1");
        return client;
    }
    template <typename Client>
    static void Flush(Client& client) {
        // The deadline is an upper bound: a flush that cannot finish fails the checks after it
        // instead of hanging the run.
        client.Flush(std::chrono::steady_clock::now() + 5s);
    }

    TempDir folder;
    CollectorServer collector{KEYS};
    Sdk::Http::CurlTransport transport;
};

TEST_F(ServiceClientsTest, InitEnabledFalseSendsNothingButTheInit) {
    // Set before the client exists, so that its very first request meets the disabled answer.
    collector.SetEnabled(false);
    auto client = NewCollectorClient();
    client->AddDesign("popup_open", 0.0, json::object());
    Flush(*client);
    const auto arrivals = collector.Arrivals();
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].endpoint, "init");
    EXPECT_TRUE(arrivals[0].signatureValid);
    EXPECT_TRUE(arrivals[0].gzipped);
}

TEST_F(ServiceClientsTest, Two503sThenSuccessLoseAndDuplicateNothing) {
    // Failures are counted per service, so both clients meet two of their own before a success.
    collector.FailNext(Service::GameAnalytics, 2);
    collector.FailNext(Service::Measurement, 2);
    auto categories = NewCollectorClient();
    auto queued = NewMeasurementClient();
    for (const std::string& name : Numbered("tap_", 30)) {
        categories->AddDesign(name, 0.0, json::object());
        queued->Add(name, {{"count", int64_t{1}}});
    }
    Flush(*categories);
    Flush(*queued);
    // Comparing whole lists catches a lost, a doubled and a reordered event alike.
    EXPECT_EQ(DesignIds(collector.AcceptedEvents(Service::GameAnalytics)), Numbered("tap_", 30));
    EXPECT_EQ(Names(collector.AcceptedEvents(Service::Measurement)), Numbered("tap_", 30));
    EXPECT_EQ(categories->Status().outboxLength, 0u);
    EXPECT_EQ(queued->Status().outboxLength, 0u);
    for (const auto& arrival : collector.Arrivals()) {
        // The requests that were made to fail are left out; only accepted ones must be signed,
        // compressed and free of problems.
        if (arrival.service == Service::GameAnalytics && arrival.status == 200) {
            EXPECT_TRUE(arrival.signatureValid && arrival.gzipped && arrival.problems.empty());
        }
    }
}

TEST_F(ServiceClientsTest, A400DropsOnlyTheRefusedEventsAndLogsWhy) {
    const auto log = LogCapture::Install();
    // An event without an event_id reads as empty here and is let through.
    collector.RefuseEventsWhere(
        [](const json& event) { return event.value("event_id", "").starts_with("bad"); });
    auto client = NewCollectorClient();
    for (const char* id : {"good_1", "bad_1", "good_2", "bad_2"})
        client->AddDesign(id, 0.0, json::object());
    Flush(*client);
    EXPECT_EQ(DesignIds(collector.AcceptedEvents(Service::GameAnalytics)),
              (std::vector<std::string>{"good_1", "good_2"}));
    EXPECT_EQ(client->Status().outboxLength, 0u);
    // Two events are refused, bad_1 and bad_2, yet one error line is expected.
    EXPECT_EQ(log->Count(Engine::LogType::Error), 1u) << "logged once for the kind";
    EXPECT_THAT(log->lines.back().message, HasSubstr("refused_on_request"));
    Engine::Logger::Reset();
}

TEST_F(ServiceClientsTest, EventsSentWhileTheCollectorIsAwayArriveWhenItIsBack) {
    auto categories = NewCollectorClient();
    auto queued = NewMeasurementClient();
    // Read before Stop, because the clients keep the address they were given and the collector
    // must come back on the same port.
    const int port = collector.Port();
    collector.Stop();
    for (const std::string& name : Numbered("offline_", 3)) {
        categories->AddDesign(name, 0.0, json::object());
        queued->Add(name, {});
    }
    // Nothing can arrive now, so a short deadline spares the five seconds of the fixture's Flush.
    categories->Flush(std::chrono::steady_clock::now() + 50ms);
    queued->Flush(std::chrono::steady_clock::now() + 50ms);
    // A failed flush must leave the events queued; the later flush has nothing else to send them
    // from.
    EXPECT_EQ(queued->Status().outboxLength, 3u);
    EXPECT_FALSE(queued->Status().lastError.empty());

    ASSERT_TRUE(collector.Start(port));
    Flush(*categories);
    Flush(*queued);
    EXPECT_EQ(DesignIds(collector.AcceptedEvents(Service::GameAnalytics)), Numbered("offline_", 3));
    EXPECT_EQ(Names(collector.AcceptedEvents(Service::Measurement)), Numbered("offline_", 3));
}
