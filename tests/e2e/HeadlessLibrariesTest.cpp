#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Every object the loader maps in a whole run of one frame, by name, as its own report lists them: those it
// loads at start and those the program loads later (dlopen). mode: --headless, or --screenshot and its file;
// environment: more variables for the run.
std::vector<std::string> LoadedObjects(const TempDir& folder, const std::vector<std::string>& mode,
                                       const std::vector<std::string>& environment = {}) {
    std::vector<std::string> arguments = {"/usr/bin/env", "LD_DEBUG=files"};
    arguments.insert(arguments.end(), environment.begin(), environment.end());
    arguments.emplace_back(WATERBLOOM_EXECUTABLE);
    arguments.insert(arguments.end(), mode.begin(), mode.end());
    for (const char* argument : {"--frames", "1", "--seed", "1", "--data-dir"})
        arguments.emplace_back(argument);
    arguments.push_back((folder.Path() / "data").string());
    ChildProcess game(arguments, ChildProcess::Output::StandardAndErrors);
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

// The objects whose names hold any of the names.
std::vector<std::string> ObjectsOf(const std::vector<std::string>& objects,
                                   std::span<const char* const> names) {
    std::vector<std::string> found;
    for (const std::string& object : objects)
        if (std::ranges::any_of(names,
                                [&](const char* name) { return object.find(name) != std::string::npos; }))
            found.push_back(object);
    return found;
}

// The window, GL and sound libraries and what they pull in are some sixty objects and a third of the start;
// libcurl, wanted only by a configured analytics client, pulls in thirty more.
TEST(HeadlessLibrariesTest, AHeadlessRunLoadsNoWindowGlOrSoundLibrary) {
    TempDir folder;
    const std::vector<std::string> objects = LoadedObjects(folder, {"--headless"});
    // The report is read: the store's library is one the run does load.
    ASSERT_THAT(objects, Contains(HasSubstr("libsqlite3")));
    constexpr std::array<const char*, 15> deviceLibraries = {
        "libSDL2",    "libGL",     "libOpenGL", "libEGL",   "libgbm",   "libdrm",  "libX11", "libxcb",
        "libwayland", "libopenal", "libasound", "libpulse", "libsndio", "libdbus", "libcurl"};
    EXPECT_THAT(ObjectsOf(objects, deviceLibraries), IsEmpty());
}

// A screenshot is drawn without a window: neither the window library nor the display and sound libraries it
// pulls in are mapped, only GL and what draws it (Mesa's EGL brings a few X and Wayland libraries of its
// own).
TEST(HeadlessLibrariesTest, AScreenshotRunLoadsGlButNoWindowLibrary) {
    TempDir folder;
    // Mesa's driver is no leak of ours.
    const std::vector<std::string> objects = LoadedObjects(
        folder, {"--screenshot", (folder.Path() / "frame.png").string()}, {"ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_THAT(objects, Contains(HasSubstr("libEGL")));
    constexpr std::array<const char*, 6> windowLibraries = {"libSDL2",    "libX11.so", "libXext",
                                                            "libXcursor", "libasound", "libpulse"};
    EXPECT_THAT(ObjectsOf(objects, windowLibraries), IsEmpty());
}

} // namespace
