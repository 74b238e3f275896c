#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fstream>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::StartsWith;

namespace {

constexpr const char* SILENT_LINE = "[Log] Audio: no output device could be opened; playing silently";

std::vector<std::string> Texts(const std::vector<ChildProcess::Line>& lines) {
    std::vector<std::string> texts;
    for (const ChildProcess::Line& line : lines)
        texts.push_back(line.text);
    return texts;
}

// The windowed game on a machine with no sound card, made certain whatever this one has: OpenAL Soft
// tries only ALSA, and ALSA's configuration knows no device. The library lines are what they print then.
TEST(SoundlessRunTest, OnlyTheGamesLineSaysThereIsNoSoundUnlessTheUserAsksForTheLibrariesLogs) {
    TempDir folder;
    const std::string alsaConfig = (folder.Path() / "alsa.conf").string();
    std::ofstream{alsaConfig};
    const struct {
        std::string logLevel;
        bool libraryLines;
    } cases[] = {{"", false}, {"ALSOFT_LOGLEVEL=1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logLevel);
        std::vector<std::string> command{"/usr/bin/env", "-u", "ALSOFT_LOGLEVEL", "ALSOFT_DRIVERS=alsa",
                                         "ALSA_CONFIG_PATH=" + alsaConfig, "SDL_VIDEODRIVER=offscreen",
                                         // Mesa's driver is no leak of ours.
                                         "ASAN_OPTIONS=detect_leaks=0"};
        if (!c.logLevel.empty())
            command.push_back(c.logLevel);
        command.insert(command.end(), {WATERBLOOM_EXECUTABLE, "--frames", "2", "--seed", "1", "--data-dir",
                                       (folder.Path() / "data").string()});
        ChildProcess game(command, ChildProcess::Output::StandardAndErrors);
        ASSERT_EQ(game.Wait(), 0);
        const std::vector<std::string> lines = Texts(game.Lines());
        if (c.libraryLines) {
            EXPECT_THAT(lines, Contains(StartsWith("ALSA lib ")));
            EXPECT_THAT(lines, Contains(StartsWith("AL lib: ")));
            EXPECT_THAT(lines, Contains(SILENT_LINE));
        } else {
            EXPECT_THAT(lines, ElementsAre(SILENT_LINE));
        }
    }
}

} // namespace
