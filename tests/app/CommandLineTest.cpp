/*
 * Checks which argument lists ParseCommandLine accepts, what it stores in App::Options for them,
 * and which ones it refuses with a BadCommandLine. Accepted combinations are read back field by
 * field; refused ones sit in a table that pairs the arguments with a part of the expected message.
 * The usage text is then searched for option names and exit codes. The tests share no fixture and
 * no state, so they can run in any order.
 */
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
    // Without --autoplay the field tests false, and a given count cannot be mistaken for that
    // because 0 is refused.
    EXPECT_FALSE(ParseCommandLine({"--headless"}).autoplayLevels);
    EXPECT_FALSE(options.bot);
    // --bot is only accepted together with --autoplay, but on either side of it, so the check for
    // the pair must not depend on which option was read first.
    EXPECT_EQ(ParseCommandLine({"--autoplay", "2", "--bot", "fair"}).bot, App::Bot::Fair);
    EXPECT_EQ(ParseCommandLine({"--bot", "expert", "--autoplay", "2"}).bot, App::Bot::Expert);
}

TEST(CommandLineTest, ReadsTheWindowAndScreenshotOptions) {
    const App::Options shot = ParseCommandLine({"--screenshot", "out.png", "--frames", "30", "--level", "4"});
    EXPECT_EQ(shot.screenshot, "out.png");
    EXPECT_EQ(shot.frames, 30);
    EXPECT_EQ(shot.level, 4);
    EXPECT_FALSE(shot.headless);

    // --level goes with the window as well as with a screenshot or the editor.
    const App::Options window = ParseCommandLine({"--fullscreen", "--level", "2"});
    EXPECT_TRUE(window.fullscreen);
    EXPECT_FALSE(window.screenshot);
    // No count given: each mode runs its own default.
    EXPECT_FALSE(window.frames);
    // Zero is a valid frame count, while --autoplay and --level start at 1.
    EXPECT_EQ(ParseCommandLine({"--frames", "0"}).frames, 0);

    const App::Options editor = ParseCommandLine({"--editor", "--level", "3"});
    EXPECT_TRUE(editor.editor);
    EXPECT_EQ(editor.level, 3);
    EXPECT_FALSE(window.editor);
    // The editor may be combined with a screenshot, though not with --end-screen, which the table
    // below refuses.
    EXPECT_TRUE(ParseCommandLine({"--editor", "--screenshot", "e.png"}).editor);

    EXPECT_FALSE(shot.endScreen);
    // The pair is read in both orders, as with --bot and --autoplay.
    EXPECT_EQ(ParseCommandLine({"--screenshot", "a.png", "--end-screen", "success"}).endScreen,
              App::EndScreen::Success);
    EXPECT_EQ(ParseCommandLine({"--end-screen", "fail", "--screenshot", "a.png"}).endScreen,
              App::EndScreen::Fail);
}

// The numeric rows lie just outside the ranges or far beyond them. 2147483648 is one more than a
// signed 32-bit integer holds and 18446744073709551616 one more than an unsigned 64-bit one, so a
// parser that wraps or clamps is caught. "12x" catches one that stops at the first character that
// is not a digit, and an empty file name counts as a missing value.
TEST(CommandLineTest, RejectsABadValueOrAClashWithAMessageNamingTheProblem) {
    // A message may be just a fragment of the full text, so rows that differ only in the bad value
    // need not repeat the range.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--autoplay"}, "--autoplay needs a value"},
        {{"--autoplay", "0"}, "--autoplay expects a whole number from 1 to 2147483647, got \"0\""},
        {{"--autoplay", "-3"}, "from 1 to 2147483647, got \"-3\""},
        {{"--autoplay", "two"}, "got \"two\""},
        {{"--autoplay", "12x"}, "got \"12x\""},
        {{"--autoplay", "99999999999"},
         "--autoplay expects a whole number from 1 to 2147483647, got \"99999999999\""},
        {{"--autoplay", "2147483648"}, "from 1 to 2147483647, got \"2147483648\""},
        {{"--autoplay", "2", "--frames", "10"}, "--frames and --autoplay exclude each other"},
        {{"--frames", "10", "--autoplay", "2"}, "--frames and --autoplay exclude each other"},
        {{"--frames", "-1"}, "--frames expects a whole number from 0 to 2147483647, got \"-1\""},
        {{"--level", "0"}, "--level expects a whole number from 1 to 2147483647, got \"0\""},
        {{"--level", "99999999999"},
         "--level expects a whole number from 1 to 2147483647, got \"99999999999\""},
        {{"--seed", "18446744073709551616"},
         "--seed expects a whole number from 0 to 18446744073709551615, got \"18446744073709551616\""},
        {{"--seed", "-1"}, "--seed expects a whole number from 0 to 18446744073709551615, got \"-1\""},
        {{"--level", "first"}, "got \"first\""},
        {{"--level"}, "--level needs a value"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot", ""}, "--screenshot needs a value"},
        {{"--screenshot", "a.png", "--autoplay", "1"}, "--screenshot and --autoplay exclude each other"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot and --headless exclude each other"},
        {{"--fullscreen", "--headless"}, "--fullscreen needs the window"},
        {{"--screenshot", "a.png", "--fullscreen"}, "--fullscreen needs the window"},
        {{"--window"}, "unknown option \"--window\""},
        {{"--screenshot", "a.png", "--end-screen", "won"},
         "--end-screen expects success or fail, got \"won\""},
        {{"--screenshot", "a.png", "--end-screen"}, "--end-screen needs a value"},
        {{"--end-screen", "fail"}, "--end-screen goes with --screenshot"},
        {{"--headless", "--end-screen", "fail"}, "--end-screen goes with --screenshot"},
        {{"--screenshot", "a.png", "--end-screen", "fail", "--frames", "9"},
         "--end-screen and --frames exclude each other"},
        {{"--editor", "--headless"}, "--editor needs the window"},
        {{"--editor", "--autoplay", "2"}, "--editor and --autoplay exclude each other"},
        {{"--editor", "--screenshot", "a.png", "--end-screen", "fail"},
         "--editor and --end-screen exclude each other"},
        {{"--autoplay", "2", "--bot", "player"}, "--bot expects expert or fair, got \"player\""},
        {{"--autoplay", "2", "--bot"}, "--bot needs a value"},
        {{"--headless", "--bot", "fair"}, "--bot goes with --autoplay"},
    };
    // ThrowsMessage also checks the type, so a row fails when another kind of exception escapes.
    // The arguments are printed because the row has no name of its own.
    for (const auto& c : cases)
        EXPECT_THAT([&] { ParseCommandLine(c.arguments); },
                    ::testing::ThrowsMessage<App::BadCommandLine>(HasSubstr(c.message)))
            << ::testing::PrintToString(c.arguments);
}

// Options that take a value are looked up with their placeholder, so dropping the placeholder from
// the usage text fails too.
TEST(CommandLineTest, UsageNamesEveryOptionAndExitCode) {
    for (const char* option :
         {"--editor", "--headless", "--fullscreen", "--screenshot FILE", "--end-screen S", "--frames N",
          "--autoplay N", "--bot B", "--level L", "--data-dir DIR", "--seed S"})
        EXPECT_THAT(App::Usage(), HasSubstr(option));
    // The number and its meaning are matched as one string: renumbering an exit code or rewording
    // it has to be repeated here.
    EXPECT_THAT(App::Usage(), HasSubstr("2 bad command line"));
    EXPECT_THAT(App::Usage(), HasSubstr("3 the game already runs with the data folder"));
}

} // namespace
