#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Every object the loader maps in a whole headless run, by name, as its own report lists them: those it
// loads at start and those the program loads later (dlopen).
std::vector<std::string> LoadedObjects(const TempDir& folder) {
    ChildProcess game({"/usr/bin/env", "LD_DEBUG=files", WATERBLOOM_EXECUTABLE, "--headless", "--frames", "1",
                       "--seed", "1", "--data-dir", (folder.Path() / "data").string()},
                      ChildProcess::Output::StandardAndErrors);
    EXPECT_EQ(game.Wait(), 0);
    std::vector<std::string> objects;
    for (const ChildProcess::Line& line : game.Lines()) {
        const size_t start = line.text.find("file=");
        if (start == std::string::npos)
            continue;
        const size_t end = line.text.find_first_of(" [", start);
        objects.push_back(line.text.substr(start + 5, end - start - 5));
    }
    return objects;
}

// The window, GL and sound libraries and what they pull in are some sixty objects and a third of the start;
// libcurl, wanted only by a configured analytics client, pulls in thirty more.
TEST(HeadlessLibrariesTest, AHeadlessRunLoadsNoWindowGlOrSoundLibrary) {
    TempDir folder;
    const std::vector<std::string> objects = LoadedObjects(folder);
    // The report is read: the store's library is one the run does load.
    ASSERT_THAT(objects, Contains(HasSubstr("libsqlite3")));
    constexpr std::array<const char*, 15> deviceLibraries = {
        "libSDL2",    "libGL",     "libOpenGL", "libEGL",   "libgbm",   "libdrm",  "libX11", "libxcb",
        "libwayland", "libopenal", "libasound", "libpulse", "libsndio", "libdbus", "libcurl"};
    std::vector<std::string> deviceObjects;
    for (const std::string& object : objects)
        if (std::ranges::any_of(deviceLibraries,
                                [&](const char* name) { return object.find(name) != std::string::npos; }))
            deviceObjects.push_back(object);
    EXPECT_THAT(deviceObjects, IsEmpty());
}

} // namespace
