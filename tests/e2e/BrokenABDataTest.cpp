#include "e2e/BotGameTest.h"

#include "support/LogCapture.h"
#include "support/ResourceFolder.h"

#include <gmock/gmock.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct BrokenData {
    const char* name;
    // The asset's text; none for no asset at all.
    std::optional<std::string> text;

    friend void PrintTo(const BrokenData& data, std::ostream* out) { *out << data.name; }
};

// The shipped game with its A/B test data taken away or broken.
class BrokenABDataTest : public BotGameTest, public ::testing::WithParamInterface<BrokenData> {
protected:
    BrokenABDataTest() {
        resources.Remove("ABTestData.json");
        if (GetParam().text)
            resources.Write("ABTestData.json", *GetParam().text);
    }

    ResourceFolder resources{ResourceFolder::Start::ShippedCopy};
    std::shared_ptr<LogCapture> log = LogCapture::Install();
};

// The game says once that it runs without tests, then plays a level of two stages through to the success
// screen, every level event carrying an empty "ab_values".
TEST_P(BrokenABDataTest, TheLevelPlaysThroughWithNoTestsAndOneError) {
    constexpr int32_t LEVEL = 2;
    Start(LEVEL);
    App::AutoplayBot bot;

    const std::vector<StageReport> reports =
        PlayUntil(bot, [](const StageReport& report) { return report.endsLevel || !report.won; });

    ASSERT_FALSE(bot.Failure()) << *bot.Failure();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[0].won && reports[1].won);
    std::vector<Event> levelEvents = EventsNamed("level_start");
    for (const Event& success : EventsNamed("level_success"))
        levelEvents.push_back(success);
    ASSERT_EQ(levelEvents.size(), 4u);
    for (const Event& event : levelEvents)
        EXPECT_EQ(Value<std::string>(event, "ab_values"), "") << event.name;

    std::vector<std::string> errors;
    for (const auto& line : log->lines)
        if (line.type == Engine::LogType::Error || line.type == Engine::LogType::Exception)
            errors.push_back(line.message);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("\"ABTestData\" cannot be read"));
}

INSTANTIATE_TEST_SUITE_P(Assets, BrokenABDataTest,
                         ::testing::Values(BrokenData{"Missing", std::nullopt},
                                           BrokenData{"NotJson", R"({"Items": [)"},
                                           BrokenData{"ItemsNotAList", R"({"Items": 3})"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
