/*
 * Checks how analytics calls become JSON lines in the service's record file, and what happens to
 * input outside the limits. A bad event name turns the event into an error event, while a bad
 * parameter is dropped and the rest of the event kept; in both cases LogEvent returns false and
 * error parameters carry a code. The tests read the file back and compare Refusal's text for the
 * same input. The collection switch is shared static state, so the fixture resets it around each
 * test.
 */
#include "sdk/Firebase/FirebaseAnalytics.h"

#include "sdk/ServiceRecorder.h"
#include "support/EngineTest.h"
#include "support/JsonLines.h"

#include <gmock/gmock.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

using nlohmann::ordered_json;
using Sdk::Firebase::FirebaseAnalytics;
using Sdk::Firebase::Parameter;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class FirebaseAnalyticsTest : public EngineTest {
protected:
    // A test may leave collection switched off; Reset turns it on again, so the next test's events
    // are not dropped.
    FirebaseAnalyticsTest() { FirebaseAnalytics::Reset(); }
    void TearDown() override {
        FirebaseAnalytics::Reset();
        EngineTest::TearDown();
    }

    static std::vector<ordered_json> Records(const std::string& call) {
        return RecordsOfCall(ReadJsonLines(Sdk::ServiceRecorder(FirebaseAnalytics::SERVICE_NAME).FilePath()),
                             call);
    }
    // The one event recorded so far.
    static ordered_json OnlyEvent() {
        const auto events = Records("log_event");
        // EXPECT and not ASSERT, because ASSERT needs a function returning void; the empty case is
        // therefore handled before back() is called.
        EXPECT_EQ(events.size(), 1u);
        return events.empty() ? ordered_json() : events.back();
    }
    // The value of the named parameter of a recorded event, null when the event has none of that name.
    static ordered_json ParameterValue(const ordered_json& event, const std::string& name) {
        // Parameters are an array of objects, so finding one takes a search. The whole object is
        // returned, such as {"name":"level","int":3}, and the caller picks "int" or "text" from
        // it.
        for (const auto& parameter : event["parameters"])
            if (parameter["name"] == name)
                return parameter;
        // Indexing this temporary null gives null again, so comparing a missing parameter's "int"
        // fails the check without throwing.
        return nullptr;
    }
};

namespace {

// Names count from p0, so 26 parameters end with p25.
std::vector<Parameter> NumberedParameters(size_t count) {
    std::vector<Parameter> parameters;
    for (size_t i = 0; i < count; ++i)
        parameters.push_back({"p" + std::to_string(i), static_cast<int64_t>(i)});
    return parameters;
}

// The repeating constructor of std::string takes a single char, which cannot hold a two-byte
// character.
std::string Repeated(const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

TEST_F(FirebaseAnalyticsTest, EventNamesOutsideTheLimitsAreReplacedByTheServicesErrorEvent) {
    // A name of 1 + 39 = 40 characters is taken and one of 41 refused. Code 2 goes with a
    // malformed name: empty, too long, not starting with a letter, or holding something other than
    // ASCII letters, digits and underscores. Code 13 goes with reserved prefixes and reserved
    // whole names.
    const struct {
        std::string name;
        std::optional<int> errorCode; // none: taken
    } cases[] = {
        {"level_start", std::nullopt},
        {"a", std::nullopt},
        {"Level2_Done", std::nullopt},
        {"a" + std::string(39, 'b'), std::nullopt},
        {"a" + std::string(40, 'b'), 2},
        {std::string(150, 'c'), 2},
        {"", 2},
        {"1st_level", 2},
        {"_level", 2},
        {"level-start", 2},
        {"level start", 2},
        {"\xC3\xA9t\xC3\xA9", 2},
        {"firebase_level", 13},
        {"google_level", 13},
        {"ga_level", 13},
        {"session_start", 13},
        {"error", 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a record file, so OnlyEvent finds just the event of that case.
        std::filesystem::remove(Sdk::ServiceRecorder(FirebaseAnalytics::SERVICE_NAME).FilePath());
        const std::vector<Parameter> parameters = {{"level", int64_t{3}}};

        EXPECT_EQ(FirebaseAnalytics::LogEvent(c.name, parameters), !c.errorCode);
        const ordered_json event = OnlyEvent();
        if (!c.errorCode) {
            EXPECT_THAT(FirebaseAnalytics::Refusal(c.name, parameters), IsEmpty());
            EXPECT_EQ(event["name"], c.name);
            EXPECT_FALSE(event.contains("refusal"));
            continue;
        }
        EXPECT_THAT(FirebaseAnalytics::Refusal(c.name, parameters), HasSubstr("event name"));
        EXPECT_EQ(event["name"], "error");
        EXPECT_EQ(ParameterValue(event, "firebase_error")["int"], *c.errorCode);
        const std::string named = ParameterValue(event, "firebase_error_value")["text"];
        // The 150-character name is cut to its first 100 characters; shorter names come through
        // substr whole.
        EXPECT_EQ(named, c.name.substr(0, FirebaseAnalytics::MAX_TEXT_VALUE_LENGTH))
            << "kept to the text limit";
        // The error event does not carry over the caller's own parameters.
        EXPECT_TRUE(ParameterValue(event, "level").is_null());
        EXPECT_THAT(event["refusal"].get<std::string>(), HasSubstr("event name"));
    }
}

TEST_F(FirebaseAnalyticsTest, ABadParameterIsDroppedAndNamedInTheServicesErrorParameters) {
    // Each of these characters takes two bytes, so 100 of them make 200 bytes: the limit counts
    // characters, and one more "x" exceeds it.
    const std::string longest = Repeated("\xC3\xA9", FirebaseAnalytics::MAX_TEXT_VALUE_LENGTH);
    // Code 3 goes with a malformed name, 14 with a reserved prefix and 4 with a text value that is
    // too long. Names may have 40 characters, as for events.
    const struct {
        Parameter parameter;
        std::optional<int> errorCode; // none: taken
    } cases[] = {
        {{"score", int64_t{1}}, std::nullopt},
        {{"p" + std::string(39, 'x'), 0.5}, std::nullopt},
        {{"text", std::string(100, 'x')}, std::nullopt},
        {{"text", longest}, std::nullopt},
        {{"p" + std::string(40, 'x'), int64_t{1}}, 3},
        {{"", int64_t{1}}, 3},
        {{"9lives", int64_t{1}}, 3},
        {{"dot.name", int64_t{1}}, 3},
        {{"firebase_score", int64_t{1}}, 14},
        {{"google_score", int64_t{1}}, 14},
        {{"ga_score", int64_t{1}}, 14},
        {{"text", std::string(101, 'x')}, 4},
        {{"text", longest + "x"}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter.name + " " + std::to_string(c.parameter.value.index()));
        std::filesystem::remove(Sdk::ServiceRecorder(FirebaseAnalytics::SERVICE_NAME).FilePath());
        // The good parameter beside the tested one shows that the event survives with the rest of
        // its content.
        const std::vector<Parameter> parameters = {{"kept", int64_t{7}}, c.parameter};

        EXPECT_EQ(FirebaseAnalytics::LogEvent("level_start", parameters), !c.errorCode);
        const ordered_json event = OnlyEvent();
        EXPECT_EQ(event["name"], "level_start");
        EXPECT_EQ(ParameterValue(event, "kept")["int"], 7);
        if (!c.errorCode) {
            EXPECT_THAT(FirebaseAnalytics::Refusal("level_start", parameters), IsEmpty());
            EXPECT_EQ(event["parameters"].size(), 2u);
            continue;
        }
        EXPECT_THAT(FirebaseAnalytics::Refusal("level_start", parameters), HasSubstr("parameter"));
        // One kept parameter and two error parameters make three; the bad one is gone.
        EXPECT_EQ(event["parameters"].size(), 3u) << event.dump();
        EXPECT_EQ(ParameterValue(event, "firebase_error")["int"], *c.errorCode);
        // Holds the parameter's name even when its value was the trouble.
        EXPECT_EQ(ParameterValue(event, "firebase_error_value")["text"], c.parameter.name);
    }
}

TEST_F(FirebaseAnalyticsTest, ParametersBeyondTheTwentyFifthAreDropped) {
    EXPECT_TRUE(FirebaseAnalytics::LogEvent("full", NumberedParameters(FirebaseAnalytics::MAX_PARAMETERS)));
    EXPECT_FALSE(
        FirebaseAnalytics::LogEvent("over", NumberedParameters(FirebaseAnalytics::MAX_PARAMETERS + 1)));

    const auto events = Records("log_event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["parameters"].size(), 25u);
    const ordered_json& over = events[1];
    // The 25 kept parameters and firebase_error make 26, so the error parameter does not count
    // against the limit. This error comes without a firebase_error_value.
    ASSERT_EQ(over["parameters"].size(), 26u);
    EXPECT_EQ(over["parameters"][24]["name"], "p24");
    EXPECT_EQ(ParameterValue(over, "firebase_error")["int"], 5);
    EXPECT_TRUE(ParameterValue(over, "firebase_error_value").is_null());
    EXPECT_TRUE(ParameterValue(over, "p25").is_null());
}

TEST_F(FirebaseAnalyticsTest, OnlyTheFirstBadParameterIsReportedInTheEventButRefusalNamesEach) {
    const std::vector<Parameter> parameters = {
        {"1bad", int64_t{1}}, {"ga_x", int64_t{2}}, {"ok", int64_t{3}}};
    EXPECT_FALSE(FirebaseAnalytics::LogEvent("level_start", parameters));

    const ordered_json event = OnlyEvent();
    // The two 3s are unrelated: one is the value of "ok", the other the code for the malformed
    // "1bad". The reserved "ga_x" would give 14, but only the first error gets into the event.
    EXPECT_EQ(event["parameters"],
              ordered_json::parse(R"([{"name":"ok","int":3},{"name":"firebase_error","int":3},)"
                                  R"({"name":"firebase_error_value","text":"1bad"}])"));
    const std::string refusal = FirebaseAnalytics::Refusal("level_start", parameters);
    EXPECT_THAT(refusal, HasSubstr("\"1bad\""));
    EXPECT_THAT(refusal, HasSubstr("\"ga_x\""));
}

TEST_F(FirebaseAnalyticsTest, ValuesAreRecordedExactlyByKind) {
    FirebaseAnalytics::LogEvent("values", {{"max", std::numeric_limits<int64_t>::max()},
                                           {"min", std::numeric_limits<int64_t>::min()},
                                           {"tenth", 0.1},
                                           {"precise", 1234567.891},
                                           {"huge", 1e300},
                                           {"text", std::string("7")}});

    // Compares the raw line, since parsing it first would hide how numbers are written. The text
    // "7" has to stay under "text" and not turn into an int.
    const std::string line = ReadWholeFile(Sdk::ServiceRecorder(FirebaseAnalytics::SERVICE_NAME).FilePath());
    EXPECT_EQ(line, R"({"call":"log_event","name":"values","parameters":[)"
                    R"({"name":"max","int":9223372036854775807},{"name":"min","int":-9223372036854775808},)"
                    R"({"name":"tenth","double":0.1},{"name":"precise","double":1234567.891},)"
                    R"({"name":"huge","double":1e+300},{"name":"text","text":"7"}]})"
                    "\n");
}

TEST_F(FirebaseAnalyticsTest, TextThatIsNotUtf8StillGivesAJsonLine) {
    // The byte C3 opens a two-byte sequence that "(" cannot continue. By default nlohmann's dump
    // throws on invalid UTF-8, so such text has to be dealt with before or while the line is
    // written.
    EXPECT_NO_THROW(FirebaseAnalytics::LogEvent("level_start", {{"name", std::string("bad\xC3(")}}));
    EXPECT_NO_THROW(FirebaseAnalytics::LogEvent("bad\xFF\xFE", {}));

    const auto events = Records("log_event");
    ASSERT_EQ(events.size(), 2u);
    // The broken byte becomes U+FFFD, which is EF BF BD in UTF-8, and the "(" after it is kept.
    EXPECT_EQ(ParameterValue(events[0], "name")["text"], "bad\xEF\xBF\xBD(");
    // This name is also a malformed event name, so it shows up as the error event's value, with
    // one replacement for each bad byte.
    EXPECT_EQ(ParameterValue(events[1], "firebase_error_value")["text"], "bad\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(FirebaseAnalyticsTest, NothingIsSentWhileCollectionIsOff) {
    FirebaseAnalytics::SetAnalyticsCollectionEnabled(false);
    EXPECT_FALSE(FirebaseAnalytics::LogEvent("level_start", {}));
    FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
    EXPECT_TRUE(FirebaseAnalytics::LogEvent("level_success", {}));
    FirebaseAnalytics::SetAnalyticsCollectionEnabled(false);
    // Reset alone brings collection back on, so the next event is taken without a call to the
    // setter.
    FirebaseAnalytics::Reset();
    EXPECT_TRUE(FirebaseAnalytics::LogEvent("level_fail", {}));

    const auto events = Records("log_event");
    ASSERT_EQ(events.size(), 3u);
    // A dropped event still leaves a record, with the reason in place of its parameters.
    EXPECT_EQ(events[0],
              ordered_json::parse(
                  R"({"call":"log_event","name":"level_start","dropped":"analytics collection disabled"})"));
    EXPECT_FALSE(events[1].contains("dropped"));
    EXPECT_FALSE(events[2].contains("dropped"));
    // Counts the three calls made above; Reset adds none.
    EXPECT_EQ(Records("set_analytics_collection_enabled").size(), 3u);
}

TEST_F(FirebaseAnalyticsTest, UserIdsAreLimitedTo256Characters) {
    const std::string longest(FirebaseAnalytics::MAX_USER_ID_LENGTH, 'u');
    FirebaseAnalytics::SetUserId(longest);
    FirebaseAnalytics::SetUserId(longest + "u");

    const auto calls = Records("set_user_id");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["user_id"], longest);
    // An id of 257 characters is left out altogether, not cut to the limit.
    EXPECT_FALSE(calls[1].contains("user_id"));
    EXPECT_THAT(calls[1]["refusal"].get<std::string>(), HasSubstr("256"));
}

TEST_F(FirebaseAnalyticsTest, ResetOfStoredDataIsRecorded) {
    FirebaseAnalytics::ResetAnalyticsData();
    EXPECT_EQ(Records("reset_analytics_data").size(), 1u);
}
