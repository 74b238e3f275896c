#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using ::testing::StartsWith;

// The picture's context is made on a thread of its own: where EGL cannot be loaded at all, the run still
// ends, with the loader's reason as its first line and no picture.
TEST(ScreenshotWithoutEglTest, ARunWhoseEglCannotBeLoadedSaysSoAndWritesNothing) {
    TempDir folder;
    const std::filesystem::path libraries = folder.Path() / "libraries";
    std::filesystem::create_directory(libraries);
    // Found first by the names the program asks for, and no library at all.
    for (const char* name : {"libEGL.so.1", "libEGL.so"})
        std::ofstream(libraries / name) << "not a library";
    const std::filesystem::path picture = folder.Path() / "frame.png";
    ChildProcess game({"/usr/bin/env", "LD_LIBRARY_PATH=" + libraries.string(), WATERBLOOM_EXECUTABLE,
                       "--screenshot", picture.string(), "--frames", "1", "--seed", "1", "--data-dir",
                       (folder.Path() / "data").string()},
                      ChildProcess::Output::StandardAndErrors);
    EXPECT_EQ(game.Wait(), 1);
    ASSERT_FALSE(game.Lines().empty());
    EXPECT_THAT(game.Lines()[0].text, StartsWith("waterbloom: cannot load the EGL library: "));
    EXPECT_FALSE(std::filesystem::exists(picture));
}
