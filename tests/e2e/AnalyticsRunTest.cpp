#include "LevelEditor/GameController.h"
#include "Modules/Analytics/Core/AnalyticsSettings.h"
#include "Modules/Analytics/Firebase/EventQueueFile.h"
#include "engine/Storage/Application.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Storage/Resources.h"
#include "sdk/GameAnalytics/GameAnalyticsSdk.h"
#include "support/ChildProcess.h"
#include "support/JsonLines.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <tuple>

using Modules::Analytics::Firebase::EventQueueFile;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using Json = nlohmann::ordered_json;
// (event name, level, stage): what a stage's level events are told apart by.
using LevelEvent = std::tuple<std::string, std::string, std::string>;

// A killed child may leave a torn last line; every earlier line is whole.
std::vector<Json> ReadRecords(const std::filesystem::path& path) {
    std::vector<Json> records;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        try {
            records.push_back(Json::parse(line));
        } catch (const Json::parse_error&) {
            EXPECT_TRUE(file.peek() == EOF) << "a torn line before the end of " << path;
        }
    }
    return records;
}

std::string FirebaseText(const Json& parameters, const std::string& name) {
    for (const Json& parameter : parameters)
        if (parameter.value("name", "") == name)
            return parameter.value("text", "");
    return {};
}

// Level events the service took, then those still waiting in the queue file.
std::multiset<LevelEvent> DeliveredOrQueued(const std::filesystem::path& dataDir) {
    std::multiset<LevelEvent> events;
    for (const Json& record : ReadRecords(dataDir / "analytics" / "firebase.jsonl"))
        if (record.value("call", "") == "log_event")
            events.insert({record["name"], FirebaseText(record["parameters"], "level_index"),
                           FirebaseText(record["parameters"], "stage_index")});
    const auto queue = dataDir / "yarv_anx_firebase";
    if (std::filesystem::exists(queue)) {
        for (const auto& pending : EventQueueFile::Parse(EventQueueFile::ReadFile(queue))) {
            std::map<std::string, std::string> texts;
            for (const auto& parameter : pending.parameters)
                if (const auto* text = std::get_if<std::string>(&parameter.value))
                    texts[parameter.name] = *text;
            events.insert({pending.name, texts["level_index"], texts["stage_index"]});
        }
    }
    return events;
}

// The level event every reported stage ended with.
std::multiset<LevelEvent> StageEnds(const std::vector<ChildProcess::Line>& lines,
                                    ChildProcess::Clock::time_point before) {
    std::multiset<LevelEvent> ends;
    for (const auto& line : lines) {
        int level = 0, stage = 0;
        char result[8] = {};
        // "level 3 stage 1: won, 12 moves, 0 wrong moves"
        if (line.arrived < before &&
            std::sscanf(line.text.c_str(), "level %d stage %d: %7[a-z],", &level, &stage, result) == 3)
            ends.insert({std::string_view(result) == "won" ? "level_success" : "level_fail",
                         std::to_string(level), std::to_string(stage)});
    }
    return ends;
}

// The highest level of a stage reported before the moment.
int LevelReached(const std::vector<ChildProcess::Line>& lines, ChildProcess::Clock::time_point before) {
    int reached = 0;
    for (const auto& line : lines) {
        int level = 0;
        if (line.arrived < before && std::sscanf(line.text.c_str(), "level %d stage", &level) == 1)
            reached = std::max(reached, level);
    }
    return reached;
}

struct StoredProgress {
    int level = 0;
    // The store was damaged, so opening it moved it aside.
    bool movedAside = false;
};

// The level the game would play at its next start, read from the store as the game reads it.
StoredProgress ReadStoredProgress(const std::filesystem::path& dataDir) {
    Engine::Application::SetPersistentDataPath(dataDir);
    StoredProgress progress{LevelEditor::GameController::LevelIndexStaged(), false};
    Engine::PlayerPrefs::Close();
    Engine::Application::Reset();
    for (const auto& file : std::filesystem::directory_iterator(dataDir))
        progress.movedAside |= file.path().filename().string().starts_with("prefs.sqlite.corrupt-");
    return progress;
}

std::vector<std::string> Command(const std::filesystem::path& dataDir, int levels, uint64_t seed) {
    return {WATERBLOOM_EXECUTABLE, "--headless", "--autoplay",    std::to_string(levels), "--seed",
            std::to_string(seed),  "--data-dir", dataDir.string()};
}

// Every text of the settings assets that hold keys: none may reach a record.
std::vector<std::string> Secrets() {
    std::vector<std::string> secrets{
        Modules::Analytics::Core::AnalyticsSettings::Load().value().AppsFlyerSDKKey};
    const Json settings = Engine::Resources::LoadJson(Sdk::GameAnalytics::GameAnalyticsSdk::SETTINGS_ASSET);
    for (const auto& [name, value] : settings.items())
        if (value.is_string() && value.get<std::string>().size() >= 16)
            secrets.push_back(value.get<std::string>());
    return secrets;
}

} // namespace

TEST(AnalyticsRunTest, AFreshAutoplayRunDeliversEveryLevelEventToBothServicesWithoutAKey) {
    TempDir data;
    ChildProcess game(Command(data.Path(), 3, 1));
    ASSERT_EQ(game.Wait(), 0);

    const auto ends = StageEnds(game.Lines(), ChildProcess::Clock::now());
    ASSERT_GE(ends.size(), 3u);
    std::multiset<LevelEvent> delivered;
    for (const Json& record : ReadRecords(data.Path() / "analytics" / "firebase.jsonl"))
        if (record.value("call", "") == "log_event" && record["name"] != "level_start")
            delivered.insert({record["name"], FirebaseText(record["parameters"], "level_index"),
                              FirebaseText(record["parameters"], "stage_index")});
    std::multiset<LevelEvent> levelEnds;
    std::copy_if(delivered.begin(), delivered.end(), std::inserter(levelEnds, levelEnds.end()),
                 [](const LevelEvent& event) { return std::get<0>(event).starts_with("level_"); });
    EXPECT_EQ(levelEnds, ends);
    EXPECT_EQ(EventQueueFile::Parse(EventQueueFile::ReadFile(data.Path() / "yarv_anx_firebase")).size(), 0u);

    std::multiset<std::pair<std::string, std::string>> progressions;
    for (const Json& record : ReadRecords(data.Path() / "analytics" / "gameanalytics.jsonl"))
        if (record.value("call", "") == "progression_event" && record.value("sent", false) &&
            record["status"] != "Start")
            progressions.insert(
                {record["status"].get<std::string>(), record["progression01"].get<std::string>()});
    std::multiset<std::pair<std::string, std::string>> expected;
    for (const auto& [name, level, stage] : ends)
        expected.insert({name == "level_success" ? "Complete" : "Fail", level});
    EXPECT_EQ(progressions, expected);

    for (const auto& file : std::filesystem::directory_iterator(data.Path() / "analytics"))
        for (const std::string& secret : Secrets())
            EXPECT_THAT(ReadWholeFile(file.path()), Not(HasSubstr(secret))) << file.path();
}

// Killed at random moments, the game never leaves an unreadable queue file or store, every level event sent
// more than a second before the kill is either with the service or still queued, and the stored level is
// never behind one the bot played. The counts go to the test's properties for scripts/stress.
TEST(AnalyticsRunTest, AKillAtAnyMomentLosesNoEventSentASecondBefore) {
    const char* trialsSetting = std::getenv("WATERBLOOM_KILL_TRIALS");
    const int trials = trialsSetting ? std::atoi(trialsSetting) : 20;
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> killAfterMs(300, 2500);
    size_t checked = 0;
    int highestLevel = 0;
    for (int trial = 0; trial < trials; ++trial) {
        TempDir data;
        ChildProcess game(Command(data.Path(), 400, static_cast<uint64_t>(trial)));
        const auto killAt = ChildProcess::Clock::now() + std::chrono::milliseconds(killAfterMs(random));
        ASSERT_TRUE(game.ReadUntil(killAt)) << "the run ended before the kill";
        game.Kill();

        std::multiset<LevelEvent> kept;
        ASSERT_NO_THROW(kept = DeliveredOrQueued(data.Path())) << "trial " << trial;
        const auto mustBeKept = StageEnds(game.Lines(), killAt - std::chrono::seconds(1));
        checked += mustBeKept.size();
        for (const LevelEvent& event : mustBeKept)
            EXPECT_GE(kept.count(event), mustBeKept.count(event))
                << "trial " << trial << " lost " << std::get<0>(event) << " of level " << std::get<1>(event)
                << " stage " << std::get<2>(event);

        const StoredProgress stored = ReadStoredProgress(data.Path());
        EXPECT_FALSE(stored.movedAside) << "trial " << trial << " left a damaged store";
        const int reached = LevelReached(game.Lines(), killAt);
        EXPECT_GE(stored.level, reached) << "trial " << trial << " stored a level behind one it played";
        highestLevel = std::max(highestLevel, reached);
    }
    // Kills so early that nothing was due would prove nothing.
    EXPECT_GT(checked, static_cast<size_t>(trials));
    ::testing::Test::RecordProperty("trials", trials);
    ::testing::Test::RecordProperty("events_checked", static_cast<int>(checked));
    ::testing::Test::RecordProperty("highest_level", highestLevel);
}
