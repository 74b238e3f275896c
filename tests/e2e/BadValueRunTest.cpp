#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fstream>

using ::testing::StartsWith;

// What a script that starts the game sees of a bad value: exit code 2 and the reason first. A place that
// cannot be written says only that; a value the command line cannot read adds the usage.
TEST(BadValueRunTest, ABadValueExitsWithTwoAndSaysWhyFirst) {
    TempDir data;
    const std::string file = (data.Path() / "file").string();
    std::ofstream(file) << "x";
    const struct {
        std::vector<std::string> options;
        std::string firstLine;
        bool usage;
    } cases[] = {
        {{"--level", "99999999999"}, "waterbloom: --level expects a whole number from 1 to 2147483647", true},
        {{"--headless", "--data-dir", file},
         "waterbloom: --data-dir \"" + file + "\" is a file, not a folder",
         false},
        {{"--screenshot", file + "/shot.png", "--data-dir", (data.Path() / "d").string()},
         "waterbloom: --screenshot \"" + file + "/shot.png\" cannot be written: Not a directory",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstLine);
        std::vector<std::string> command{WATERBLOOM_EXECUTABLE};
        command.insert(command.end(), c.options.begin(), c.options.end());
        ChildProcess game(command, ChildProcess::Output::StandardAndErrors);
        EXPECT_EQ(game.Wait(), 2);
        ASSERT_FALSE(game.Lines().empty());
        EXPECT_THAT(game.Lines()[0].text, StartsWith(c.firstLine));
        EXPECT_EQ(game.Lines().size() > 1, c.usage);
    }
}
