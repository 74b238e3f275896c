/*
 * Runs a CollectorServer in the test process and talks to it over real HTTP through CurlTransport.
 * The helpers build JSON events, and the fixture packs, signs and posts them, then compares the
 * HTTP answer with what the server says it accepted, received or printed. The two services fail
 * differently, which shapes the tests: GameAnalytics requests get 400, 401 or 413 for a fault,
 * while Measurement answers 204 even when it drops the data, so there only the accepted events and
 * noted problems show the outcome. Events pile up in the server during a test, so counts cover
 * every post made so far.
 */
#include "tools/collector/CollectorServer.h"

#include "sdk/Http/CurlTransport.h"
#include "sdk/Http/Gzip.h"
#include "sdk/Http/Signature.h"

#include <gtest/gtest.h>

#include <sstream>

using Collector::CollectorServer;
using Collector::Service;
using nlohmann::json;
using Sdk::Http::HttpOutcome;
using Sdk::Http::HttpRequest;
using Sdk::Http::HttpResponse;
using namespace std::chrono_literals;

namespace {

// The printing test searches the server's output for each of these values, so they must stay
// distinctive enough not to turn up there by chance.
const Collector::CollectorKeys KEYS = {"0123456789abcdef0123456789abcdef",
                                       "00112233445566778899aabbccddeeff00112233",
                                       "1:1234567890:android:0123456789abcdef", "mp-secret-value"};

// A complete set of shared fields that passes the server's checks. Tests break one rule by
// changing or removing one of these, so each value here has to stay valid or unrelated tests start
// to see extra errors.
json DefaultAnnotations() {
    return {{"v", 2},
            {"user_id", "4f0b2c1e-user"},
            {"client_ts", 1798185361},
            {"sdk_version", "rest api v2"},
            {"os_version", "linux 6.1.0"},
            {"manufacturer", "unknown"},
            {"device", "desktop"},
            {"platform", "linux"},
            {"session_id", "0b1e6c5a-1f4d-4c1e-9a3b-6c2f0f1d2e3a"},
            {"session_num", 1},
            {"build", "0.1.0"}};
}

// Lays the given fields over the defaults. Nested objects are merged too, and {"v", 3} replaces
// the default 2, while {"v", nullptr} leaves an event with no "v" at all.
json Event(const json& fields) {
    json event = DefaultAnnotations();
    event.merge_patch(fields); // a null in the patch takes the field out
    return event;
}

// The patch goes on last, so it can override event_id as well as the defaults. Its default must be
// an empty object: merging a null value would replace the whole event with null.
json DesignEvent(const json& patch = json::object()) {
    json event = Event({{"category", "design"}, {"event_id", "popup_open"}});
    event.merge_patch(patch);
    return event;
}

// Each test gets its own server, so arrivals and accepted events start empty. Members are
// destroyed in reverse order: the transport goes first, then the server, and last the stream the
// server holds a pointer to.
class CollectorServerTest : public ::testing::Test {
protected:
    // The assertion in SetUp keeps the test body from running when the server did not start,
    // instead of letting every request in it fail.
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    // Sends one request and blocks on its future, so consecutive calls in a test reach the server
    // one after another. Arrivals().front() is therefore the first post of the test and back() the
    // latest.
    HttpResponse Post(const std::string& path, std::string body, const Sdk::Http::Headers& headers = {}) {
        HttpRequest request;
        request.url = server.BaseUrl() + path;
        request.body = std::move(body);
        request.headers = headers;
        request.headers.emplace_back("Content-Type", "application/json");
        return transport.Send(request).get();
    }
    // Gzipped and signed as the service's documentation asks, unless told otherwise.
    HttpResponse PostCategory(const std::string& endpoint, const json& body,
                              const std::string& secret = KEYS.secretKey,
                              const std::string& gameKey = KEYS.gameKey) {
        // The signature covers the compressed bytes, so the same string must be both signed and
        // sent. Signing body.dump() instead would give a signature that does not match the body on
        // the wire.
        const std::string packed = Sdk::Http::Gzip(body.dump());
        return Post(
            "/v2/" + gameKey + "/" + endpoint, packed,
            {{"Content-Encoding", "gzip"}, {"Authorization", Sdk::Http::HmacSha256Base64(secret, packed)}});
    }
    // This service takes its credentials from the query string and the body goes out plain and
    // unsigned. The path can be changed to reach the validation endpoint with the same body.
    HttpResponse PostMeasurement(const json& body, const std::string& secret = KEYS.apiSecret,
                                 const std::string& path = "/mp/collect") {
        return Post(path + "?firebase_app_id=" + KEYS.firebaseAppId + "&api_secret=" + secret, body.dump());
    }

    // Declared before the server, which gets its address in its initialiser and must not outlive
    // it.
    std::ostringstream printed;
    CollectorServer server{KEYS, &printed};
    Sdk::Http::CurlTransport transport;
};

json InitBody() {
    return {{"platform", "linux"}, {"os_version", "linux 6.1.0"}, {"sdk_version", "rest api v2"}};
}

// The instance id has 32 hex digits. The dropping test shortens it to four to have the whole
// request thrown away.
json MeasurementBody(const json& events) {
    return {
        {"app_instance_id", "a0b1c2d3e4f5a6b7c8d9e0f1a2b3c4d5"}, {"user_id", "user-7"}, {"events", events}};
}

} // namespace

TEST_F(CollectorServerTest, InitAnswersEnabledAndTheServerTime) {
    // Read before the request goes out; the check below allows 5 seconds either way, so a slow run
    // does not fail it.
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const HttpResponse first = PostCategory("init", InitBody());
    // Switching the service off still gives a proper answer to init; only its "enabled" value
    // changes.
    server.SetEnabled(false);
    const HttpResponse second = PostCategory("init", InitBody());

    ASSERT_EQ(first.status, 200) << first.error;
    const json answer = json::parse(first.body);
    EXPECT_EQ(answer["enabled"], true);
    EXPECT_NEAR(answer["server_ts"].get<double>(), static_cast<double>(now), 5.0);
    EXPECT_EQ(json::parse(second.body)["enabled"], false);
    EXPECT_TRUE(server.Arrivals().front().gzipped);
    EXPECT_TRUE(server.Arrivals().front().signatureValid);
}

TEST_F(CollectorServerTest, AnotherSecretAnotherGameOrAnUnsignedBodyIsUnauthorisedAndTakesNothing) {
    // Three ways to fail: the wrong secret for a known game, the right secret for an unknown game,
    // and a plain body with no Authorization header.
    EXPECT_EQ(PostCategory("events", json::array({DesignEvent()}), "another-secret").status, 401);
    EXPECT_EQ(PostCategory("events", json::array({DesignEvent()}), KEYS.secretKey,
                           "ffffffffffffffffffffffffffffffff")
                  .status,
              401);
    EXPECT_EQ(Post("/v2/" + KEYS.gameKey + "/events", json::array({DesignEvent()}).dump()).status, 401);

    EXPECT_TRUE(server.AcceptedEvents(Service::GameAnalytics).empty());
    // The first arrival is the one signed with the wrong secret: a refused request is still
    // recorded, with its signature marked as not valid.
    EXPECT_FALSE(server.Arrivals().front().signatureValid);
}

TEST_F(CollectorServerTest, ASignedPlainBodyIsTakenAndOneThatIsNotWhatItSaysIsBadRequest) {
    // Signs exactly the bytes it sends, so the failures below come from the body or its declared
    // encoding and not from the signature.
    const auto signedPost = [&](const std::string& body, const Sdk::Http::Headers& extra) {
        Sdk::Http::Headers headers = extra;
        headers.emplace_back("Authorization", Sdk::Http::HmacSha256Base64(KEYS.secretKey, body));
        return Post("/v2/" + KEYS.gameKey + "/events", body, headers).status;
    };
    EXPECT_EQ(signedPost(json::array({DesignEvent()}).dump(), {}), 200);
    // Plain JSON that claims to be gzip fails at unpacking, whereas the next body unpacks well and
    // then fails as cut-off JSON.
    EXPECT_EQ(signedPost(json::array({DesignEvent()}).dump(), {{"Content-Encoding", "gzip"}}), 400);
    EXPECT_EQ(signedPost(Sdk::Http::Gzip("[{\"cut"), {{"Content-Encoding", "gzip"}}), 400) << "not JSON";
    EXPECT_EQ(signedPost(DesignEvent().dump(), {}), 400) << "an event, not a list of them";
    // 1048577 spaces, one byte over 1 MiB. The answer is 413 and not the 400 of other bad bodies,
    // although spaces alone are not JSON either.
    EXPECT_EQ(signedPost(std::string((1 << 20) + 1, ' '), {}), 413);

    EXPECT_EQ(server.AcceptedEvents(Service::GameAnalytics).size(), 1u);
    EXPECT_FALSE(server.Arrivals().front().gzipped);
}

// One batch holds a valid event of each category and one event for each rule it breaks: the 400 names each
// broken event by its index with the field and the kind of fault, and the valid events are taken all the
// same.
TEST_F(CollectorServerTest, EachEventThatBreaksARuleIsRefusedByIndexAndTheOthersAreTaken) {
    // These six events go in first and take indexes 0 to 5. They also show accepted forms near the
    // refused ones, such as a progression with one or two parts after its status.
    const json valid = json::array({
        Event({{"category", "user"}}),
        Event({{"category", "session_end"}, {"length", 42}}),
        Event({{"category", "progression"}, {"event_id", "Start:12"}}),
        Event(
            {{"category", "progression"}, {"event_id", "Complete:12:2"}, {"attempt_num", 1}, {"score", 300}}),
        DesignEvent({{"event_id", "ftue_step:Tap the glowing flower (1)!"},
                     {"value", 0.5},
                     {"custom_fields", {{"index", 3}, {"step_name", "first tap"}}}}),
        Event({{"category", "error"}, {"severity", "critical"}, {"message", "a stack trace"}}),
    });
    // The path names the faulty field from the event's root, and "/" stands for the event as a
    // whole.
    struct Broken {
        json event;
        std::string path;
        std::string errorType;
    };
    // Each entry starts from a valid event and breaks one thing, so the expected error has a
    // single cause. Lengths sit just past round limits: 65 characters for an event id, 257 for a
    // custom field's text. A new entry can go anywhere, since its index is worked out from its
    // place in the list.
    const std::vector<Broken> broken = {
        {DesignEvent({{"v", nullptr}}), "/v", "missing_field"},
        {DesignEvent({{"v", 3}}), "/v", "not_in_range"},
        {DesignEvent({{"user_id", nullptr}}), "/user_id", "missing_field"},
        {DesignEvent({{"client_ts", "now"}}), "/client_ts", "not_integer"},
        {DesignEvent({{"session_id", "0B1E6C5A-1F4D-4C1E-9A3B-6C2F0F1D2E3A"}}), "/session_id",
         "invalid_uuid"},
        {DesignEvent({{"session_num", 0}}), "/session_num", "not_in_range"},
        {DesignEvent({{"platform", "amiga"}}), "/platform", "not_in_enum"},
        {DesignEvent({{"os_version", "linux6"}}), "/os_version", "invalid_os_version"},
        {DesignEvent({{"device", ""}}), "/device", "invalid_string"},
        {DesignEvent({{"event_id", "a:b:c:d:e:f"}}), "/event_id", "invalid_event_id"},
        {DesignEvent({{"event_id", "popup/open"}}), "/event_id", "invalid_event_id"},
        {DesignEvent({{"event_id", std::string(65, 'x')}}), "/event_id", "invalid_event_id"},
        {DesignEvent({{"value", "1"}}), "/value", "not_number"},
        {DesignEvent({{"custom_fields", {{"bad key", 1}}}}), "/custom_fields/bad key",
         "invalid_custom_field"},
        {DesignEvent({{"custom_fields", {{"text", std::string(257, 'y')}}}}), "/custom_fields/text",
         "invalid_custom_field"},
        {Event({{"category", "progression"}, {"event_id", "Begin:12"}}), "/event_id", "invalid_event_id"},
        {Event({{"category", "progression"}, {"event_id", "Start:1:2:3:4"}}), "/event_id",
         "invalid_event_id"},
        {Event({{"category", "progression"}, {"event_id", "Fail:12"}, {"attempt_num", 1.5}}), "/attempt_num",
         "not_integer"},
        {Event({{"category", "session_end"}, {"length", -1}}), "/length", "not_in_range"},
        {Event({{"category", "error"}, {"severity", "fatal"}}), "/severity", "not_in_enum"},
        {Event({{"category", "purchase"}}), "/category", "not_in_enum"},
        {json("not an object"), "/", "not_object"},
    };
    // Broken events follow the valid ones, so broken[0] has index 6 in the batch, broken[1] has 7,
    // and so on.
    json batch = valid;
    for (const Broken& event : broken)
        batch.push_back(event.event);

    const HttpResponse response = PostCategory("events", batch);

    ASSERT_EQ(response.status, 400) << response.error;
    const json errors = json::parse(response.body)["errors"];
    for (std::size_t i = 0; i < broken.size(); ++i) {
        // The search compares whole objects, so an error with a further member, or with the right
        // path but another type, does not count as a match.
        const json expected = {
            {"event", valid.size() + i}, {"path", broken[i].path}, {"error_type", broken[i].errorType}};
        EXPECT_NE(std::find(errors.begin(), errors.end(), expected), errors.end()) << expected.dump();
    }
    // The loop above only proves that the expected errors are there. This one proves that none
    // points at indexes 0 to 5; further errors for a broken event would still pass.
    for (const json& error : errors)
        EXPECT_GE(error["event"].get<std::size_t>(), valid.size())
            << "a valid event was refused: " << error.dump();
    // Compares contents and order, so accepted events must come back unchanged and in the order of
    // the batch.
    EXPECT_EQ(json(server.AcceptedEvents(Service::GameAnalytics)), valid);
}

TEST_F(CollectorServerTest, EventsCanBeRefusedOnRequest) {
    // The predicate refuses an event that breaks no rule, which lets a test provoke a partial
    // refusal. Here it hits index 1, and the design event at index 0 is still taken.
    server.RefuseEventsWhere([](const json& event) { return event["category"] == "progression"; });
    const HttpResponse response = PostCategory(
        "events", json::array({DesignEvent(), Event({{"category", "progression"}, {"event_id", "Fail:3"}})}));

    ASSERT_EQ(response.status, 400);
    EXPECT_EQ(json::parse(response.body)["errors"],
              json::parse(R"([{"event": 1, "path": "/", "error_type": "refused_on_request"}])"));
    EXPECT_EQ(server.AcceptedEvents(Service::GameAnalytics), std::vector<json>{DesignEvent()});
}

TEST_F(CollectorServerTest, AScriptedFailureAnswersThatManyRequestsOfItsServiceOnly) {
    // The Measurement post between the two failures must neither fail nor use one up: the
    // GameAnalytics answers run 503, 503, 200.
    server.FailNext(Service::GameAnalytics, 2);
    const json batch = json::array({DesignEvent()});

    EXPECT_EQ(PostCategory("events", batch).status, 503);
    EXPECT_EQ(PostMeasurement(MeasurementBody(json::array({{{"name", "level_start"}}}))).status, 204);
    EXPECT_EQ(PostCategory("events", batch).status, 503);
    EXPECT_EQ(PostCategory("events", batch).status, 200);

    // The same batch was sent three times but counts once, because the two 503 answers stored
    // nothing.
    EXPECT_EQ(server.AcceptedEvents(Service::GameAnalytics).size(), 1u);
    EXPECT_EQ(server.AcceptedEvents(Service::Measurement).size(), 1u);
}

TEST_F(CollectorServerTest, MeasurementEventsAreTakenWithTheirParameterKinds) {
    // The mode is "7" in quotes on purpose: a string that looks like a number has to remain a
    // string. The second event shows that params may be left out.
    const json events = json::array(
        {{{"name", "level_start"}, {"params", {{"level_index", 3}, {"ratio", 0.25}, {"mode", "7"}}}},
         {{"name", "popup_open"}}});

    const HttpResponse response = PostMeasurement(MeasurementBody(events));

    EXPECT_EQ(response.status, 204) << response.error;
    const std::vector<json> taken = server.AcceptedEvents(Service::Measurement);
    // An assertion that stops the test, since the lines below index into the list.
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_TRUE(taken[0]["params"]["level_index"].is_number_integer());
    EXPECT_TRUE(taken[0]["params"]["ratio"].is_number_float());
    EXPECT_TRUE(taken[0]["params"]["mode"].is_string());
}

// The service answers 2xx whatever it found and drops what breaks its rules: the whole request for a fault of
// the request, one event for a fault of that event.
TEST_F(CollectorServerTest, MeasurementDropsWhatBreaksTheRulesAndStillAnswersSuccess) {
    // Each body below has one fault of the request itself, so even the well-formed event inside it
    // must be dropped.
    const json one = json::array({{{"name", "level_start"}}});
    // 26 events are too many for one request, though each of them alone would be taken.
    const json tooMany = json(std::vector<json>(26, {{"name", "level_start"}}));
    json noInstance = MeasurementBody(one);
    noInstance.erase("app_instance_id");
    json shortInstance = MeasurementBody(one);
    shortInstance["app_instance_id"] = "a0b1";
    json longUser = MeasurementBody(one);
    longUser["user_id"] = std::string(257, 'u');
    for (const json& body :
         {noInstance, shortInstance, longUser, MeasurementBody(tooMany), MeasurementBody(json::array())})
        EXPECT_EQ(PostMeasurement(body).status, 204) << body.dump().substr(0, 80);
    // A wrong secret also gets 204 here, unlike the 401 of GameAnalytics, so only the empty list
    // below shows that nothing was taken.
    EXPECT_EQ(PostMeasurement(MeasurementBody(one), "another-secret").status, 204);
    EXPECT_TRUE(server.AcceptedEvents(Service::Measurement).empty());

    // Builds p0 to p25, 26 parameters with good names and values, so that only their number is at
    // fault.
    json manyParameters = json::object();
    for (int i = 0; i < 26; ++i)
        manyParameters["p" + std::to_string(i)] = i;
    // Only the first event is valid. The others each break one rule: a leading digit, a reserved
    // name, a reserved prefix, a name of 41 characters, too many parameters, a text of 101
    // characters, a boolean value and a reserved parameter prefix.
    const json mixed = json::array({
        {{"name", "level_success"}, {"params", {{"level_index", 4}}}},
        {{"name", "1st_event"}},
        {{"name", "first_open"}},
        {{"name", "firebase_thing"}},
        {{"name", std::string(41, 'e')}},
        {{"name", "popup_open"}, {"params", manyParameters}},
        {{"name", "popup_open"}, {"params", {{"text", std::string(101, 't')}}}},
        {{"name", "popup_open"}, {"params", {{"flag", true}}}},
        {{"name", "popup_open"}, {"params", {{"ga_session", 1}}}},
    });
    EXPECT_EQ(PostMeasurement(MeasurementBody(mixed)).status, 204);
    EXPECT_EQ(server.AcceptedEvents(Service::Measurement), std::vector<json>{mixed[0]});
    // Nine events with one valid leave eight problems, one for each dropped event. A new entry
    // with two faults could upset this count.
    EXPECT_EQ(server.Arrivals().back().problems.size(), mixed.size() - 1);
}

TEST_F(CollectorServerTest, TheValidationEndpointAnswersItsMessagesAndTakesNothing) {
    // The secret is "any", not the configured one, and the endpoint still reports on the event.
    const HttpResponse response =
        PostMeasurement(MeasurementBody(json::array({{{"name", "first_open"}}})), "any", "/debug/mp/collect");

    ASSERT_EQ(response.status, 200);
    EXPECT_EQ(json::parse(response.body)["validationMessages"],
              json::parse(R"([{"fieldPath": "events.name", "validationCode": "NAME_RESERVED",
                               "description": "first_open is reserved for the service"}])"));
    EXPECT_TRUE(server.AcceptedEvents(Service::Measurement).empty());
}

TEST_F(CollectorServerTest, AStoppedCollectorStartsAgainOnItsPort) {
    // Read while the server runs, so that the restart can ask for the same port and BaseUrl()
    // leads to the same place again.
    const int port = server.Port();
    server.Stop();
    // With nothing listening, the transport reports an outcome instead of an HTTP status. This
    // event never arrives, so the count at the end is 1 and not 2.
    EXPECT_EQ(PostCategory("events", json::array({DesignEvent()})).outcome, HttpOutcome::NetworkError);

    ASSERT_TRUE(server.Start(port));
    EXPECT_EQ(PostCategory("events", json::array({DesignEvent()})).status, 200);
    EXPECT_EQ(server.AcceptedEvents(Service::GameAnalytics).size(), 1u);
}

TEST_F(CollectorServerTest, ConcurrentArrivalsWakeAWaiterAndATimeLimitEndsTheWait) {
    // Built by hand because Post would block until the answer came, and here the wait has to begin
    // while the request may still be under way.
    HttpRequest request;
    request.url = server.BaseUrl() + "/mp/collect?firebase_app_id=" + KEYS.firebaseAppId +
                  "&api_secret=" + KEYS.apiSecret;
    request.body = MeasurementBody(json::array({{{"name", "level_start"}}})).dump();
    std::future<HttpResponse> answer = transport.Send(request);

    // The 10 seconds are only an upper bound: the wait ends once the condition holds. The
    // condition calls back into the server, so AcceptedEvents must remain callable from inside
    // WaitUntil.
    EXPECT_TRUE(server.WaitUntil(
        [](const CollectorServer& collector) {
            return collector.AcceptedEvents(Service::Measurement).size() == 1;
        },
        10s));
    // A condition that cannot hold makes the time limit the only way out, and the result is then
    // false.
    EXPECT_FALSE(server.WaitUntil([](const CollectorServer&) { return false; }, 20ms));
    // Collects the answer to the request sent above, so it is finished before the fixture goes
    // away.
    EXPECT_EQ(answer.get().status, 204);
}

TEST_F(CollectorServerTest, PrintsEveryArrivalWithItsEventsAndRefusalsButNoKey) {
    // One good and one bad event in a single batch give the line with 400 and "1 event(s) taken",
    // followed by a refusal for index 1.
    PostCategory("events", json::array({DesignEvent(), DesignEvent({{"v", 3}})}));
    PostMeasurement(MeasurementBody(json::array({{{"name", "level_start"}}})));
    PostCategory("init", InitBody(), "another-secret");

    // Read after the three posts have been answered, so their lines are expected in full.
    const std::string output = printed.str();
    EXPECT_NE(output.find("[gameanalytics] events -> 400 gzip, 1 event(s) taken"), std::string::npos)
        << output;
    EXPECT_NE(output.find("\"event_id\":\"popup_open\""), std::string::npos) << output;
    EXPECT_NE(output.find("refused: event 1: /v not_in_range"), std::string::npos) << output;
    EXPECT_NE(output.find("[measurement] collect -> 204, 1 event(s) taken"), std::string::npos) << output;
    EXPECT_NE(output.find("[gameanalytics] init -> 401"), std::string::npos) << output;
    // The game key travels in the URL path, and the app id and API secret in the query, so
    // printing a raw request URL would make this loop fail.
    for (const std::string& key : {KEYS.gameKey, KEYS.secretKey, KEYS.firebaseAppId, KEYS.apiSecret})
        EXPECT_EQ(output.find(key), std::string::npos) << key;
}
