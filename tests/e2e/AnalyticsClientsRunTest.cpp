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

const Collector::CollectorKeys KEYS{"00112233445566778899aabbccddeeff", "a1b2c3d4e5f60718293a4b5c6d7e8f9001122334",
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
    return {WATERBLOOM_EXECUTABLE, "--headless", "--autoplay", std::to_string(levels), "--seed", "1",
            "--data-dir", dataDir.string()};
}

// Long enough in simulated time for the queued platform's next batch from its queue file.
std::vector<std::string> ShortRun(const std::filesystem::path& dataDir) {
    return {WATERBLOOM_EXECUTABLE, "--headless", "--frames", "600", "--data-dir", dataDir.string()};
}

std::string Text(const json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Each stage's end as the category service took it: (Complete or Fail, level).
std::multiset<std::pair<std::string, std::string>> ProgressionEnds(const std::vector<json>& events) {
    std::multiset<std::pair<std::string, std::string>> ends;
    for (const json& event : events) {
        const std::string id = event.value("event_id", "");
        if (event.value("category", "") == "progression" && !id.starts_with("Start:"))
            ends.insert({id.substr(0, id.find(':')), id.substr(id.find(':') + 1)});
    }
    return ends;
}

std::multiset<std::pair<std::string, std::string>> AsProgressions(const std::multiset<LevelEvent>& ends) {
    std::multiset<std::pair<std::string, std::string>> progressions;
    for (const auto& [name, level, stage] : ends)
        progressions.insert({name == "level_success" ? "Complete" : "Fail", level});
    return progressions;
}

// The level events the queued service took, starts left out.
std::multiset<LevelEvent> MeasuredEnds(const std::vector<json>& events) {
    std::multiset<LevelEvent> ends;
    for (const json& event : events) {
        const std::string name = event.value("name", "");
        if (name == "level_success" || name == "level_fail")
            ends.insert({name, Text(event["params"]["level_index"]), Text(event["params"]["stage_index"])});
    }
    return ends;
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

    const auto ends = StageEnds(game.Lines(), ChildProcess::Clock::now());
    ASSERT_GE(ends.size(), 2u);
    const auto categories = collector.AcceptedEvents(Service::GameAnalytics);
    EXPECT_EQ(ProgressionEnds(categories), AsProgressions(ends));
    const auto starts = std::count_if(categories.begin(), categories.end(), [](const json& event) {
        return event.value("event_id", "").starts_with("Start:");
    });
    EXPECT_EQ(static_cast<size_t>(starts), ends.size());
    EXPECT_EQ(MeasuredEnds(collector.AcceptedEvents(Service::Measurement)), ends);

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
    const auto progressions = ProgressionEnds(collector.AcceptedEvents(Service::GameAnalytics));
    const auto expected = AsProgressions(ends);
    for (const auto& end : expected)
        EXPECT_GE(progressions.count(end), expected.count(end)) << end.first << " " << end.second;
    const auto measured = MeasuredEnds(collector.AcceptedEvents(Service::Measurement));
    for (const LevelEvent& end : ends)
        EXPECT_GE(measured.count(end), ends.count(end)) << std::get<0>(end) << " " << std::get<1>(end);
}
