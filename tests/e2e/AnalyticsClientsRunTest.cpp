#include "support/ChildProcess.h"
#include "support/JsonLines.h"
#include "support/StageEnds.h"
#include "support/TempDir.h"
#include "tools/collector/CollectorServer.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using Collector::CollectorServer;
using Collector::Service;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const Collector::CollectorKeys KEYS{"00112233445566778899aabbccddeeff",
                                    "a1b2c3d4e5f60718293a4b5c6d7e8f9001122334",
                                    "1:987654321:android:fedcba9876543210", "mp-api-secret-for-the-test"};

// The game's processes started while it lives reach the collector with these keys.
class ClientEnvironment {
public:
    explicit ClientEnvironment(const std::string& url) {
        Set("WATERBLOOM_GA_URL", url);
        Set("WATERBLOOM_GA_GAME_KEY", KEYS.gameKey);
        Set("WATERBLOOM_GA_SECRET_KEY", KEYS.secretKey);
        Set("WATERBLOOM_MP_URL", url);
        Set("WATERBLOOM_MP_APP_ID", KEYS.firebaseAppId);
        Set("WATERBLOOM_MP_API_SECRET", KEYS.apiSecret);
    }
    ~ClientEnvironment() {
        for (const std::string& name : _names)
            unsetenv(name.c_str());
    }
    ClientEnvironment(const ClientEnvironment&) = delete;
    ClientEnvironment& operator=(const ClientEnvironment&) = delete;

private:
    void Set(const std::string& name, const std::string& value) {
        setenv(name.c_str(), value.c_str(), 1);
        _names.push_back(name);
    }
    std::vector<std::string> _names;
};

std::vector<std::string> Autoplay(const std::filesystem::path& dataDir, int levels) {
    return {WATERBLOOM_EXECUTABLE, "--headless",    "--autoplay", std::to_string(levels), "--seed", "1",
            "--data-dir",          dataDir.string()};
}

// Long enough in simulated time for the queued platform's next batch from its queue file.
std::vector<std::string> ShortRun(const std::filesystem::path& dataDir) {
    return {WATERBLOOM_EXECUTABLE, "--headless", "--frames", "600", "--data-dir", dataDir.string()};
}

std::string Text(const json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The category service's progression events: (Start, Complete or Fail, level).
std::multiset<std::pair<std::string, std::string>> Progressions(const std::vector<json>& events) {
    std::multiset<std::pair<std::string, std::string>> progressions;
    for (const json& event : events) {
        const std::string id = event.value("event_id", "");
        if (event.value("category", "") == "progression")
            progressions.insert({id.substr(0, id.find(':')), id.substr(id.find(':') + 1)});
    }
    return progressions;
}

// What the category service must have of the stages that ended: each start and end.
std::multiset<std::pair<std::string, std::string>>
ExpectedProgressions(const std::multiset<LevelEvent>& ends) {
    std::multiset<std::pair<std::string, std::string>> progressions;
    for (const auto& [name, level, stage] : ends) {
        progressions.insert({"Start", level});
        progressions.insert({name == "level_success" ? "Complete" : "Fail", level});
    }
    return progressions;
}

// The queued service's level events, (name, level, stage).
std::multiset<LevelEvent> LevelEvents(const std::vector<json>& events) {
    std::multiset<LevelEvent> levelEvents;
    for (const json& event : events) {
        const std::string name = event.value("name", "");
        if (name.starts_with("level_"))
            levelEvents.insert(
                {name, Text(event["params"]["level_index"]), Text(event["params"]["stage_index"])});
    }
    return levelEvents;
}

// What the queued service must have of the stages that ended: each start and end.
std::multiset<LevelEvent> ExpectedLevelEvents(const std::multiset<LevelEvent>& ends) {
    std::multiset<LevelEvent> levelEvents = ends;
    for (const auto& [name, level, stage] : ends)
        levelEvents.insert({"level_start", level, stage});
    return levelEvents;
}

// Each of the expected events arrived, at least as often as expected.
template <typename Event>
void ExpectAllArrived(const std::multiset<Event>& arrived, const std::multiset<Event>& expected) {
    for (const Event& event : expected)
        EXPECT_GE(arrived.count(event), expected.count(event)) << ::testing::PrintToString(event);
}

void ExpectNoSecretIn(const std::vector<ChildProcess::Line>& lines, const std::filesystem::path& dataDir) {
    for (const std::string& secret : {KEYS.gameKey, KEYS.secretKey, KEYS.firebaseAppId, KEYS.apiSecret}) {
        for (const auto& line : lines)
            EXPECT_THAT(line.text, Not(HasSubstr(secret)));
        for (const auto& file : std::filesystem::recursive_directory_iterator(dataDir)) {
            if (file.is_regular_file()) {
                EXPECT_THAT(ReadWholeFile(file.path()), Not(HasSubstr(secret))) << file.path();
            }
        }
    }
}

} // namespace

TEST(AnalyticsClientsRunTest, AnAutoplayRunAndTheNextLaunchDeliverEveryLevelEventToBothServices) {
    TempDir data;
    CollectorServer collector(KEYS);
    ASSERT_TRUE(collector.Start());
    const ClientEnvironment environment(collector.BaseUrl());

    ChildProcess game(Autoplay(data.Path(), 2), ChildProcess::Output::StandardAndErrors);
    ASSERT_EQ(game.Wait(), 0);
    ChildProcess next(ShortRun(data.Path()), ChildProcess::Output::StandardAndErrors);
    ASSERT_EQ(next.Wait(), 0);

    // The short run starts the next stage as well, so more may have come than the autoplay's.
    const auto ends = StageEnds(game.Lines(), ChildProcess::Clock::now());
    ASSERT_GE(ends.size(), 2u);
    ExpectAllArrived(Progressions(collector.AcceptedEvents(Service::GameAnalytics)),
                     ExpectedProgressions(ends));
    ExpectAllArrived(LevelEvents(collector.AcceptedEvents(Service::Measurement)), ExpectedLevelEvents(ends));

    for (const auto& arrival : collector.Arrivals()) {
        EXPECT_THAT(arrival.problems, ::testing::IsEmpty()) << arrival.endpoint;
        if (arrival.service == Service::GameAnalytics) {
            EXPECT_TRUE(arrival.signatureValid && arrival.gzipped) << arrival.endpoint;
        }
    }
    std::vector<ChildProcess::Line> lines = game.Lines();
    lines.insert(lines.end(), next.Lines().begin(), next.Lines().end());
    ExpectNoSecretIn(lines, data.Path());
}

TEST(AnalyticsClientsRunTest, AGameKilledWhileSendingDeliversEverythingOnTheNextLaunch) {
    TempDir data;
    CollectorServer collector(KEYS);
    ASSERT_TRUE(collector.Start());
    const ClientEnvironment environment(collector.BaseUrl());

    ChildProcess game(Autoplay(data.Path(), 400));
    const auto killAt = ChildProcess::Clock::now() + std::chrono::milliseconds(2500);
    ASSERT_TRUE(game.ReadUntil(killAt)) << "the run ended before the kill";
    game.Kill();
    // A second before the kill every stage end was kept: in an outbox or the queue file.
    const auto ends = StageEnds(game.Lines(), killAt - std::chrono::seconds(1));
    ASSERT_GE(ends.size(), 1u);

    ChildProcess next(ShortRun(data.Path()));
    ASSERT_EQ(next.Wait(), 0);
    // At least once: a batch whose answer the kill cut off may come twice.
    ExpectAllArrived(Progressions(collector.AcceptedEvents(Service::GameAnalytics)),
                     ExpectedProgressions(ends));
    ExpectAllArrived(LevelEvents(collector.AcceptedEvents(Service::Measurement)), ExpectedLevelEvents(ends));
}
