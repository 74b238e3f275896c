#include "Modules/Analytics/Core/AnalyticsSettings.h"
#include "Modules/Analytics/Firebase/EventQueueFile.h"
#include "engine/Storage/Resources.h"
#include "sdk/GameAnalytics/GameAnalyticsSdk.h"
#include "support/ChildProcess.h"
#include "support/JsonLines.h"
#include "support/StageEnds.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using Modules::Analytics::Firebase::EventQueueFile;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using Json = nlohmann::ordered_json;

std::string FirebaseText(const Json& parameters, const std::string& name) {
    for (const Json& parameter : parameters)
        if (parameter.value("name", "") == name)
            return parameter.value("text", "");
    return {};
}

// The events among records that the service took.
std::multiset<LevelEvent> Delivered(const std::vector<Json>& records) {
    std::multiset<LevelEvent> events;
    for (const Json& record : records)
        if (record.value("call", "") == "log_event")
            events.insert({record["name"], FirebaseText(record["parameters"], "level_index"),
                           FirebaseText(record["parameters"], "stage_index")});
    return events;
}

// The events still waiting in the queue file; a file that does not read throws.
std::multiset<LevelEvent> Queued(const std::filesystem::path& dataDir) {
    std::multiset<LevelEvent> events;
    const auto queue = dataDir / "yarv_anx_firebase";
    if (!std::filesystem::exists(queue))
        return events;
    for (const auto& pending : EventQueueFile::Parse(EventQueueFile::ReadFile(queue))) {
        std::map<std::string, std::string> texts;
        for (const auto& parameter : pending.parameters)
            if (const auto* text = std::get_if<std::string>(&parameter.value))
                texts[parameter.name] = *text;
        events.insert({pending.name, texts["level_index"], texts["stage_index"]});
    }
    return events;
}

// The record files of one install, each read on from where the previous look stopped.
class RecordFiles {
public:
    explicit RecordFiles(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // What each analytics/*.jsonl gained since the previous call, by file name.
    std::map<std::string, JsonLinesRead> ReadAdded() {
        std::map<std::string, JsonLinesRead> added;
        if (!std::filesystem::exists(_folder))
            return added;
        for (const auto& entry : std::filesystem::directory_iterator(_folder)) {
            if (entry.path().extension() != ".jsonl")
                continue;
            const std::string name = entry.path().filename().string();
            JsonLinesRead read = ReadJsonLinesFrom(entry.path(), _ends[name]);
            _ends[name] = read.end;
            added.emplace(name, std::move(read));
        }
        return added;
    }

private:
    std::filesystem::path _folder;
    std::map<std::string, std::uintmax_t> _ends;
};

// The first column of every row of sql; a failure throws.
std::vector<std::string> Rows(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::vector<std::string> rows;
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE)
        throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db));
    return rows;
}

// The store as the next start finds it must open and pass SQLite's integrity check; returns the level it
// holds to play (1 when none is stored).
int StoredLevel(const std::filesystem::path& store) {
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closeAtEnd(db, &sqlite3_close);
    if (opened != SQLITE_OK)
        throw std::runtime_error(std::string("the store does not open: ") + sqlite3_errstr(opened));
    // As the game holds it: the write-ahead log's index in memory, no -shm file beside the store.
    Rows(db, "PRAGMA locking_mode=EXCLUSIVE");
    if (const auto check = Rows(db, "PRAGMA integrity_check"); check != std::vector<std::string>{"ok"})
        throw std::runtime_error("the store fails its integrity check: " + check.front());
    const auto level = Rows(db, "SELECT value FROM prefs WHERE key = 'StagedLevelIndex' AND kind = 0");
    return level.empty() ? 1 : std::stoi(level.front());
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

// A store the game found damaged is moved aside under this prefix.
bool StoreMovedAside(const std::filesystem::path& dataDir) {
    for (const auto& file : std::filesystem::directory_iterator(dataDir))
        if (file.path().filename().string().starts_with("prefs.sqlite.corrupt-"))
            return true;
    return false;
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
    const std::multiset<LevelEvent> delivered =
        Delivered(ReadJsonLines(data.Path() / "analytics" / "firebase.jsonl"));
    std::multiset<LevelEvent> levelEnds;
    std::copy_if(delivered.begin(), delivered.end(), std::inserter(levelEnds, levelEnds.end()),
                 [](const LevelEvent& event) {
                     return std::get<0>(event).starts_with("level_") && std::get<0>(event) != "level_start";
                 });
    EXPECT_EQ(levelEnds, ends);
    EXPECT_EQ(EventQueueFile::Parse(EventQueueFile::ReadFile(data.Path() / "yarv_anx_firebase")).size(), 0u);

    std::multiset<std::pair<std::string, std::string>> progressions;
    for (const Json& record : ReadJsonLines(data.Path() / "analytics" / "gameanalytics.jsonl"))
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

// One install killed at random moments, again and again. After every kill the store opens and passes its
// integrity check, the progress it holds never goes back, the queue file reads, every record line is whole,
// and every level event that was queued at the start or sent more than a second before the kill is either
// with the service or still queued. The counts go to the test's properties for scripts/stress.
TEST(AnalyticsRunTest, AKillAtAnyMomentLosesNoEventSentASecondBefore) {
    const char* trialsSetting = std::getenv("WATERBLOOM_KILL_TRIALS");
    const int trials = trialsSetting ? std::atoi(trialsSetting) : 20;
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> killAfterMs(300, 3000);
    TempDir data;
    RecordFiles records(data.Path() / "analytics");
    const std::filesystem::path store = data.Path() / "prefs.sqlite";
    bool storeSeen = false;
    int levelBefore = 1;
    std::multiset<LevelEvent> queuedBefore;
    size_t checked = 0;
    int highestLevel = 0;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ChildProcess game(Command(data.Path(), 400, static_cast<uint64_t>(trial)));
        const auto killAt = ChildProcess::Clock::now() + std::chrono::milliseconds(killAfterMs(random));
        ASSERT_TRUE(game.ReadUntil(killAt)) << "the run ended before the kill";
        game.Kill();

        ASSERT_TRUE(std::filesystem::exists(store) || !storeSeen) << "the store is gone";
        storeSeen = std::filesystem::exists(store);
        int level = 1;
        if (storeSeen) {
            ASSERT_NO_THROW(level = StoredLevel(store));
        }
        EXPECT_GE(level, levelBefore) << "the progress went back";
        levelBefore = level;

        const auto added = records.ReadAdded();
        for (const auto& [name, read] : added)
            EXPECT_EQ(read.brokenLines, 0u) << name;
        std::multiset<LevelEvent> queued;
        ASSERT_NO_THROW(queued = Queued(data.Path()));
        std::multiset<LevelEvent> kept = queued;
        if (const auto firebase = added.find("firebase.jsonl"); firebase != added.end())
            kept.merge(Delivered(firebase->second.records));
        const auto sentBefore = StageEnds(game.Lines(), killAt - std::chrono::seconds(1));
        checked += sentBefore.size();
        std::multiset<LevelEvent> mustBeKept = queuedBefore;
        mustBeKept.insert(sentBefore.begin(), sentBefore.end());
        for (const LevelEvent& event : mustBeKept)
            EXPECT_GE(kept.count(event), mustBeKept.count(event))
                << "lost " << std::get<0>(event) << " of level " << std::get<1>(event) << " stage "
                << std::get<2>(event);
        queuedBefore = std::move(queued);
        EXPECT_FALSE(StoreMovedAside(data.Path())) << "the store was found damaged";
        const int reached = LevelReached(game.Lines(), killAt);
        EXPECT_GE(level, reached) << "the store holds a level behind one the bot played";
        highestLevel = std::max(highestLevel, reached);
    }
    // Kills so early that nothing was due would prove nothing; a slow machine (a sanitizer build on two
    // cores) still sends an event for every other kill.
    EXPECT_GE(checked, static_cast<size_t>(trials / 2));
    ::testing::Test::RecordProperty("trials", trials);
    ::testing::Test::RecordProperty("events_checked", static_cast<int>(checked));
    ::testing::Test::RecordProperty("highest_level", highestLevel);
}
