/*
 * Exercises the static analytics facade: start-up from a settings asset, the limits on design and
 * progression events and custom fields, and the submission switch. UseSettings writes the asset
 * into a temporary resource folder, Start initializes from a valid one, and the tests then compare
 * return values with the records the service writes to its JSON lines file. Refused and dropped
 * events are recorded too, with the reason, so a test can tell why nothing was sent. The facade's
 * state is static, so the fixture resets it around each test.
 */
#include "sdk/GameAnalytics/GameAnalyticsSdk.h"

#include "engine/Storage/Resources.h"
#include "sdk/ServiceRecorder.h"
#include "support/EngineTest.h"
#include "support/JsonLines.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

using nlohmann::ordered_json;
using Sdk::GameAnalytics::CustomFields;
using Sdk::GameAnalytics::GameAnalyticsSdk;
using Sdk::GameAnalytics::ProgressionStatus;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// 32 hex digits for the game key and 40 for the secret key. The broken settings below are cut,
// lengthened or altered from these two.
const std::string GAME_KEY = "0123456789abcdef0123456789abcdef";
const std::string SECRET_KEY = "fedcba9876543210fedcba9876543210fedcba98";

// Joins the text without escaping, so the keys must hold no quotes or backslashes.
std::string SettingsText(const std::string& gameKey, const std::string& secretKey) {
    return R"({"gameKey": ")" + gameKey + R"(", "secretKey": ")" + secretKey + R"("})";
}

} // namespace

class GameAnalyticsSdkTest : public EngineTest {
protected:
    GameAnalyticsSdkTest() { GameAnalyticsSdk::Reset(); }
    void TearDown() override {
        GameAnalyticsSdk::Reset();
        EngineTest::TearDown();
    }

    // The settings asset as the next Initialize reads it, in a resource folder of its own; none when the text
    // is absent.
    void UseSettings(const std::optional<std::string>& text) {
        // The asset sits below a "Resources" folder, while the base folder set at the end is that
        // folder's parent.
        const auto folder = resources.Path() / "Resources" / "GameAnalytics";
        std::filesystem::create_directories(folder);
        // Without text nothing is written, but a file from an earlier call stays; a caller that
        // wants no asset must remove it first.
        if (text)
            std::ofstream(folder / "Settings.json", std::ios::binary) << *text;
        Engine::Resources::SetBaseFolder(resources.Path());
    }
    void Start() {
        UseSettings(SettingsText(GAME_KEY, SECRET_KEY));
        // A failed ASSERT in a helper only leaves the helper; the calling test goes on.
        ASSERT_TRUE(GameAnalyticsSdk::Initialize());
    }

    static std::filesystem::path RecordFile() {
        return Sdk::ServiceRecorder(GameAnalyticsSdk::SERVICE_NAME).FilePath();
    }
    static std::vector<ordered_json> Records(const std::string& call) {
        return RecordsOfCall(ReadJsonLines(RecordFile()), call);
    }
    // Gives a null value when the call was never recorded, since back() on an empty vector is
    // undefined.
    static ordered_json LastRecord(const std::string& call) {
        const auto records = Records(call);
        return records.empty() ? ordered_json() : records.back();
    }

    TempDir resources;
};

TEST_F(GameAnalyticsSdkTest, TheShippedSettingsStartTheServiceWithoutRecordingTheirKeys) {
    // UseSettings is not called here, so this reads the asset from the base folder already in
    // force, the same one Initialize uses next.
    const ordered_json settings = Engine::Resources::LoadJson(GameAnalyticsSdk::SETTINGS_ASSET);
    auto capture = LogCapture::Install();
    EXPECT_TRUE(GameAnalyticsSdk::Initialize());
    EXPECT_TRUE(GameAnalyticsSdk::IsInitialized());

    const ordered_json init = LastRecord("initialize");
    EXPECT_TRUE(init["game_key_set"].get<bool>());
    EXPECT_TRUE(init["secret_key_set"].get<bool>());
    EXPECT_TRUE(init["initialized"].get<bool>());
    // Searches the raw text of the whole file, so a key would be found in whichever record or
    // field it appeared.
    const std::string recorded = ReadWholeFile(RecordFile());
    EXPECT_THAT(recorded, Not(HasSubstr(settings["gameKey"].get<std::string>())));
    EXPECT_THAT(recorded, Not(HasSubstr(settings["secretKey"].get<std::string>())));
    EXPECT_TRUE(capture->lines.empty());
}

TEST_F(GameAnalyticsSdkTest, BrokenSettingsLogOneErrorNamingNoKeyAndLeaveEveryEventRefused) {
    // The two flags tell whether a key was present as a string, not whether it was valid: a key
    // one digit short still counts as set, while the number 12 does not. Text that fails to parse
    // counts as having neither.
    const struct {
        const char* what;
        std::optional<std::string> text;
        bool gameKeySet;
        bool secretKeySet;
    } cases[] = {
        {"no asset", std::nullopt, false, false},
        {"not JSON", R"({"gameKey": ")" + GAME_KEY + R"(", "secretKey": ")" + SECRET_KEY + "\" oops", false,
         false},
        {"not an object", "[\"" + GAME_KEY + "\"]", false, false},
        {"no game key", R"({"secretKey": ")" + SECRET_KEY + "\"}", false, true},
        {"no secret key", R"({"gameKey": ")" + GAME_KEY + "\"}", true, false},
        {"game key one short", SettingsText(GAME_KEY.substr(1), SECRET_KEY), true, true},
        {"game key one long", SettingsText(GAME_KEY + "a", SECRET_KEY), true, true},
        {"game key not hex", SettingsText("g" + GAME_KEY.substr(1), SECRET_KEY), true, true},
        {"secret key one short", SettingsText(GAME_KEY, SECRET_KEY.substr(1)), true, true},
        {"secret key one long", SettingsText(GAME_KEY, SECRET_KEY + "0"), true, true},
        {"secret key a number", R"({"gameKey": ")" + GAME_KEY + R"(", "secretKey": 12})", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameAnalyticsSdk::Reset();
        // Each case starts with an empty record, so the search for keys and the last records
        // concern this case alone. remove does not fail on a missing file, which matters on the
        // first pass.
        std::filesystem::remove(RecordFile());
        // Keeps a case without an asset from reading the file of the case before it.
        std::filesystem::remove(resources.Path() / "Resources" / "GameAnalytics" / "Settings.json");
        UseSettings(c.text);
        auto capture = LogCapture::Install();

        EXPECT_FALSE(GameAnalyticsSdk::Initialize());
        EXPECT_FALSE(GameAnalyticsSdk::NewDesignEvent("popup_open", 0.0, {}, false));
        EXPECT_FALSE(GameAnalyticsSdk::NewProgressionEvent(ProgressionStatus::Start, "1", std::nullopt));

        // One line for three calls: the failed start is logged, and the events refused after it
        // add nothing.
        ASSERT_EQ(capture->lines.size(), 1u);
        EXPECT_EQ(capture->lines[0].type, Engine::LogType::Error);
        const ordered_json init = LastRecord("initialize");
        EXPECT_FALSE(init["initialized"].get<bool>());
        EXPECT_EQ(init["game_key_set"], c.gameKeySet);
        EXPECT_EQ(init["secret_key_set"], c.secretKeySet);
        EXPECT_EQ(LastRecord("design_event")["refusal"], "SDK is not initialized");
        for (const std::string& text : {capture->lines[0].message, ReadWholeFile(RecordFile())}) {
            // The altered keys differ from the full ones at their ends, so a search for the whole
            // key could miss them. Characters 1 to 30 of the game key, and 1 to 38 of the secret
            // key, occur in each variant that carries that key.
            EXPECT_THAT(text, Not(HasSubstr(GAME_KEY.substr(1, 30))));
            EXPECT_THAT(text, Not(HasSubstr(SECRET_KEY.substr(1, 38))));
        }
    }
}

TEST_F(GameAnalyticsSdkTest, EventsBeforeInitializeAreRefusedAsNotStarted) {
    EXPECT_FALSE(GameAnalyticsSdk::NewDesignEvent("popup_open", std::nullopt, {}, false));
    EXPECT_FALSE(GameAnalyticsSdk::NewProgressionEvent(ProgressionStatus::Start, "1", 10));
    Start();
    // A repeated Initialize still returns true; its record is marked as ignored, as checked at the
    // end.
    EXPECT_TRUE(GameAnalyticsSdk::Initialize());

    for (const char* call : {"design_event", "progression_event"}) {
        // The first record of each call is the one made before Start, and it must keep its refusal
        // after the service has started.
        const ordered_json refused = Records(call).at(0);
        EXPECT_FALSE(refused["sent"].get<bool>());
        EXPECT_EQ(refused["refusal"], "SDK is not initialized");
    }
    EXPECT_EQ(LastRecord("initialize")["ignored"], "already initialized");
}

TEST_F(GameAnalyticsSdkTest, TheCustomIdIsTakenOnlyBeforeInitialize) {
    GameAnalyticsSdk::SetCustomId("player-1");
    Start();
    GameAnalyticsSdk::SetCustomId("player-2");

    const auto calls = Records("set_custom_id");
    ASSERT_EQ(calls.size(), 2u);
    // Compares the whole record, so an "ignored" field here would fail the test. The second call
    // is recorded with its id as well, but marked.
    EXPECT_EQ(calls[0], ordered_json::parse(R"({"call":"set_custom_id","frame":0,"custom_id":"player-1"})"));
    EXPECT_EQ(calls[1]["custom_id"], "player-2");
    EXPECT_TRUE(calls[1].contains("ignored"));
}

// An id may have five parts separated by colons, and the length limit holds for each part: two
// parts of 32 make 65 characters with the colon and are taken, while a single part of 33 is
// refused. Empty parts, as in "a::b" or "a:", count as a length error. Spaces and some punctuation
// pass, but a slash or a byte outside ASCII does not.
TEST_F(GameAnalyticsSdkTest, DesignEventIdsOutsideTheLimitsAreRefusedAsTheServiceReportsThem) {
    Start();
    const std::string part32(32, 'p');
    const struct {
        std::string eventId;
        const char* action; // null: taken
    } cases[] = {
        {"popup_open", nullptr},
        {"a:b:c:d:e", nullptr},
        {part32 + ":" + part32, nullptr},
        {"ftue_step:Tap the (blue) flower! Why?.-", nullptr},
        {"a:b:c:d:e:f", "invalid_event_id_length"},
        {part32 + "p", "invalid_event_id_length"},
        {"ftue:" + part32 + "p", "invalid_event_id_length"},
        {"", "invalid_event_id_length"},
        {"a::b", "invalid_event_id_length"},
        {"a:", "invalid_event_id_length"},
        {"level/12", "invalid_event_id_characters"},
        {"caf\xC3\xA9", "invalid_event_id_characters"},
        {"bad\xFF", "invalid_event_id_characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eventId);
        EXPECT_EQ(GameAnalyticsSdk::NewDesignEvent(c.eventId, 1.5, {}, false), c.action == nullptr);
        const ordered_json event = LastRecord("design_event");
        EXPECT_EQ(event["sent"], c.action == nullptr);
        if (!c.action)
            continue;
        // Expects exactly one error. Its reason is compared with the recorded id rather than the
        // one passed in, because JSON text cannot hold the raw byte of "bad\xFF" as it stands.
        EXPECT_EQ(event["sdk_errors"], ordered_json::array({{{"category", "event_validation"},
                                                             {"area", "design_event"},
                                                             {"action", c.action},
                                                             {"parameter", "event_id"},
                                                             {"reason", event["event_id"]}}}));
    }
}

TEST_F(GameAnalyticsSdkTest, CustomFieldsOutsideTheLimitsAreLeftOutOfAnEventThatStillGoes) {
    Start();
    CustomFields fields;
    for (int i = 0; i < 50; ++i)
        fields.push_back({"field_" + std::to_string(i), static_cast<double>(i)});
    EXPECT_TRUE(GameAnalyticsSdk::NewDesignEvent("full", std::nullopt, fields, true));
    // 50 fields are still within the limit, so they are all kept and the call returns true.
    EXPECT_EQ(LastRecord("design_event")["custom_fields"].size(), 50u);

    // Two of the seven are valid and sit right at a limit: a text of 256 characters and a key of
    // 64. The other five fail by one character too many, by being empty, or by a hyphen in the
    // key.
    const CustomFields faulty = {
        {"text_256", std::string(256, 't')},
        {"text_257", std::string(257, 't')},
        {"empty", std::string()},
        {"bad-key", 1.0},
        {"", 2.0},
        {std::string(65, 'k'), 3.0},
        {std::string(64, 'k'), 4.0},
    };
    // Put in front so that they are looked at first. The two valid ones take 2 of the 50 places,
    // which leaves 48 for field_0 to field_47; the five refused ones use up none.
    fields.insert(fields.begin(), faulty.begin(), faulty.end());
    // False means that something was reported, not that the event was lost: the record below has
    // sent as true.
    EXPECT_FALSE(GameAnalyticsSdk::NewDesignEvent("over", 2.0, fields, false));

    const ordered_json event = LastRecord("design_event");
    EXPECT_TRUE(event["sent"].get<bool>());
    const ordered_json& kept = event["custom_fields"];
    EXPECT_EQ(kept.size(), 50u);
    EXPECT_EQ(kept["text_256"], std::string(256, 't'));
    EXPECT_EQ(kept[std::string(64, 'k')], 4.0);
    EXPECT_FALSE(kept.contains("field_48"));
    // Flattens each error to its action, a space and its reason, which for custom fields is the
    // key. Errors follow the order of the fields, and the empty key leaves a trailing space in its
    // entry.
    std::vector<std::string> actions;
    for (const auto& error : event["sdk_errors"])
        actions.push_back(error["action"].get<std::string>() + " " + error["reason"].get<std::string>());
    EXPECT_EQ(actions, (std::vector<std::string>{
                           "invalid_custom_field_value text_257", "invalid_custom_field_value empty",
                           "invalid_custom_field_key bad-key", "invalid_custom_field_key ",
                           "invalid_custom_field_key " + std::string(65, 'k'),
                           "invalid_custom_fields_count field_48", "invalid_custom_fields_count field_49"}));
}

TEST_F(GameAnalyticsSdkTest, DesignEventsRecordWhatTheyReceive) {
    Start();
    GameAnalyticsSdk::NewDesignEvent("ftue_step:intro", std::nullopt,
                                     {{"index", 1.0}, {"step_name", std::string("intro")}}, false);
    GameAnalyticsSdk::NewDesignEvent("popup_open", 0.25, {}, true);

    const auto events = Records("design_event");
    ASSERT_EQ(events.size(), 2u);
    // The full comparison fixes the record's layout: a missing value is written as null rather
    // than left out, and numbers and texts keep their kinds among the custom fields.
    EXPECT_EQ(events[0],
              ordered_json::parse(R"({"call":"design_event","frame":0,"event_id":"ftue_step:intro",)"
                                  R"("value":null,"custom_fields":{"index":1.0,"step_name":"intro"},)"
                                  R"("merge_fields":false,"sent":true})"));
    // 0.25 has an exact binary form, so plain equality holds after the trip through text.
    EXPECT_EQ(events[1]["value"], 0.25);
    EXPECT_TRUE(events[1]["merge_fields"].get<bool>());
}

TEST_F(GameAnalyticsSdkTest, ProgressionEventsAreCheckedAndRecordedWithTheirScore) {
    Start();
    // The longest part a progression takes: 64 characters pass and 65 are refused, twice the limit
    // of a design event's part. A colon, which separates parts in a design id, is refused here.
    const std::string longest(64, '9');
    const struct {
        ProgressionStatus status;
        std::string progression01;
        std::optional<int32_t> score;
        const char* action; // null: taken
    } cases[] = {
        {ProgressionStatus::Start, "12", 150, nullptr},
        {ProgressionStatus::Complete, "12", std::nullopt, nullptr},
        {ProgressionStatus::Fail, longest, std::nullopt, nullptr},
        {ProgressionStatus::Start, "", std::nullopt, "invalid_event_part_length"},
        {ProgressionStatus::Start, longest + "9", std::nullopt, "invalid_event_part_length"},
        {ProgressionStatus::Start, "world:1", std::nullopt, "invalid_event_part_characters"},
        {static_cast<ProgressionStatus>(0), "12", std::nullopt, "invalid_progression_status"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progression01);
        EXPECT_EQ(GameAnalyticsSdk::NewProgressionEvent(c.status, c.progression01, c.score),
                  c.action == nullptr);
        const ordered_json event = LastRecord("progression_event");
        // The text is recorded as given even when the event is refused, including the empty and
        // the overlong one.
        EXPECT_EQ(event["progression01"], c.progression01);
        if (c.action) {
            EXPECT_EQ(event["sdk_errors"][0]["action"], c.action);
            EXPECT_EQ(event["sdk_errors"][0]["area"], "progression_event");
            continue;
        }
        // A missing score is recorded as null, so the field is there in both cases.
        EXPECT_EQ(event["score"], c.score ? ordered_json(*c.score) : ordered_json(nullptr));
    }
    // Records follow the order of the table, so the first two belong to its first two rows.
    EXPECT_EQ(Records("progression_event").at(0)["status"], "Start");
    EXPECT_EQ(Records("progression_event").at(1)["status"], "Complete");
}

TEST_F(GameAnalyticsSdkTest, EventsAreDroppedWhileSubmissionIsOff) {
    Start();
    GameAnalyticsSdk::SetEnabledEventSubmission(false);
    EXPECT_FALSE(GameAnalyticsSdk::NewDesignEvent("popup_open", 0.0, {}, false));
    EXPECT_FALSE(GameAnalyticsSdk::NewProgressionEvent(ProgressionStatus::Start, "1", std::nullopt));
    GameAnalyticsSdk::SetEnabledEventSubmission(true);
    EXPECT_TRUE(GameAnalyticsSdk::NewDesignEvent("popup_close", 0.0, {}, false));

    const auto designs = Records("design_event");
    // Turning submission back on does not send the earlier event again: there is one record for
    // each call, and the first stays unsent.
    ASSERT_EQ(designs.size(), 2u);
    // An event held back by the switch carries "dropped", unlike the "refusal" of an event sent
    // before the service started.
    EXPECT_EQ(designs[0]["dropped"], "event submission disabled");
    EXPECT_FALSE(designs[0]["sent"].get<bool>());
    EXPECT_EQ(LastRecord("progression_event")["dropped"], "event submission disabled");
    EXPECT_TRUE(designs[1]["sent"].get<bool>());
    // Both switches are recorded, off as well as on.
    EXPECT_EQ(Records("set_enabled_event_submission").size(), 2u);
}
