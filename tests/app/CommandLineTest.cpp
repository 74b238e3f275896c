#include "app/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using App::ParseCommandLine;
using ::testing::HasSubstr;

TEST(CommandLineTest, ReadsAutoplayWithTheOtherOptions) {
    const App::Options options =
        ParseCommandLine({"--headless", "--autoplay", "12", "--seed", "1", "--data-dir", "/tmp/x"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.autoplayLevels, 12);
    EXPECT_EQ(options.seed, 1u);
    EXPECT_EQ(options.dataDir, "/tmp/x");
    EXPECT_FALSE(ParseCommandLine({"--headless"}).autoplayLevels);
}

TEST(CommandLineTest, RejectsABadAutoplayWithAMessageNamingTheProblem) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--autoplay"}, "--autoplay needs a value"},
        {{"--autoplay", "0"}, "--autoplay expects a whole number of at least 1, got \"0\""},
        {{"--autoplay", "-3"}, "at least 1, got \"-3\""},
        {{"--autoplay", "two"}, "got \"two\""},
        {{"--autoplay", "12x"}, "got \"12x\""},
        {{"--autoplay", "99999999999"}, "got \"99999999999\""},
        {{"--autoplay", "2", "--frames", "10"}, "--frames and --autoplay exclude each other"},
        {{"--frames", "10", "--autoplay", "2"}, "--frames and --autoplay exclude each other"},
    };
    for (const auto& c : cases)
        EXPECT_THAT([&] { ParseCommandLine(c.arguments); },
                    ::testing::ThrowsMessage<std::invalid_argument>(HasSubstr(c.message)))
            << ::testing::PrintToString(c.arguments);
}

TEST(CommandLineTest, UsageNamesAutoplay) {
    EXPECT_THAT(App::Usage(), HasSubstr("--autoplay N"));
}

} // namespace
