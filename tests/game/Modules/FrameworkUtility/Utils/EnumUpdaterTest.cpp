/*
 * Checks the tool that turns a list of names into an enumeration header and a companion header
 * holding the names as strings. Update is given a path and a list and writes below the project
 * path, which the fixture points at a temporary folder. The tests compare that whole folder, byte
 * for byte, with expected text or with a first run in an empty project. This way leftovers, stray
 * files and half-finished writes show up as well as wrong content.
 */
#include "Modules/FrameworkUtility/Utils/EnumUpdater.h"

#include "engine/Storage/Application.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Sample::Garden {
// Has no values of its own: the lists handed to Update need not match what is compiled in.
enum class Bloom {};
} // namespace Sample::Garden

template <>
struct Engine::EnumNames<Sample::Garden::Bloom> {
    // The last part of the path given to Update has to equal this name, which is why
    // "Sample/Garden/Tulip" is refused below.
    static constexpr std::string_view typeName = "Bloom";
    static constexpr std::array<EnumName<Sample::Garden::Bloom>, 0> names{};
};

namespace {

namespace fs = std::filesystem;
using Modules::FrameworkUtility::Utils::EnumUpdater;
using ::testing::HasSubstr;
using Values = std::vector<std::string>;

// Carries no extension: Update adds ".h" for the enumeration and "Names.h" for its companion, and
// the folders become the namespace Sample::Garden.
constexpr const char* PATH = "Sample/Garden/Bloom";

// Every file of a project folder by its relative path, with its bytes.
using Files = std::map<std::string, std::string>;

// Reads in binary mode so that line endings count, and uses generic paths so that the keys have
// forward slashes on any platform. Folders are not listed, only regular files.
Files FilesIn(const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), folder).generic_string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
    return files;
}

// Writes into a project folder of its own, as the authoring tool would.
class EnumUpdaterTest : public EngineTest {
protected:
    // The project folder is a member and so exists by the time this body runs.
    EnumUpdaterTest() { Engine::Application::SetProjectPath(project.Path()); }

    Files Written() const { return FilesIn(project.Path()); }

    // What a first run of Update gives in an empty project.
    Files FreshRun(const Values& values) const {
        TempDir fresh;
        Engine::Application::SetProjectPath(fresh.Path());
        EnumUpdater::Update<Sample::Garden::Bloom>(PATH, values);
        // The files are read into memory while the second folder is still in scope, and the
        // project path is then set back so that later updates write into the test's own project
        // again.
        Files files = FilesIn(fresh.Path());
        Engine::Application::SetProjectPath(project.Path());
        return files;
    }

    TempDir project;
};

// The companion's text up to its names array, the same for every list of values.
constexpr const char* NAMES_START =
    "#pragma once\n\n"
    "#include \"Sample/Garden/Bloom.h\"\n"
    "#include \"engine/Core/EnumNames.h\"\n\n"
    "// Written by EnumUpdater together with Bloom.h: change the data asset, not "
    "this file.\n"
    "template <>\n"
    "struct Engine::EnumNames<Sample::Garden::Bloom> {\n"
    "    using Bloom = Sample::Garden::Bloom;\n"
    "    static constexpr std::string_view typeName = \"Bloom\";\n";

TEST_F(EnumUpdaterTest, WritesTheEnumerationAndItsNamesCompanion) {
    const struct {
        const char* name;
        Values values;
        const char* header;
        const char* namesArray;
    } cases[] = {
        {"empty list",
         {},
         "#pragma once\nnamespace Sample::Garden\n{\n\tenum class Bloom\n\t{\n\t};\n}\n",
         "    static constexpr std::array<EnumName<Bloom>, 0> names{};\n"
         "};\n"},
        {"two values, last with its comma",
         {"Rose", "Lily_White"},
         "#pragma once\nnamespace Sample::Garden\n{\n\tenum class "
         "Bloom\n\t{\n\t\tRose,\n\t\tLily_White,\n\t};\n}\n",
         "    static constexpr std::array<EnumName<Bloom>, 2> names{{\n"
         "        {\"Rose\", Bloom::Rose},\n"
         "        {\"Lily_White\", Bloom::Lily_White},\n"
         "    }};\n"
         "};\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnumUpdater::Update<Sample::Garden::Bloom>(PATH, c.values);
        // Comparing the whole map also rules out any further file, such as a temporary one. The
        // second case writes over the files of the first, so it checks replacement too.
        EXPECT_EQ(Written(),
                  (Files{{"Sample/Garden/Bloom.h", c.header},
                         {"Sample/Garden/BloomNames.h", std::string(NAMES_START) + c.namesArray}}));
    }
}

TEST_F(EnumUpdaterTest, BackslashesSeparateFoldersAsSlashesDo) {
    // The expected files come from the path written with slashes. A backslash kept as part of a
    // file name would give other keys in the map, and one kept in the text would give other bytes.
    const Files expected = FreshRun({"Rose"});
    for (const char* path : {"Sample\\Garden\\Bloom", "Sample\\Garden/Bloom"}) {
        SCOPED_TRACE(path);
        EnumUpdater::Update<Sample::Garden::Bloom>(path, Values{"Rose"});
        EXPECT_EQ(Written(), expected);
    }
}

TEST_F(EnumUpdaterTest, ASecondRunIsWhatAFirstRunWouldWrite) {
    const struct {
        const char* name;
        Values first;
        Values second;
    } cases[] = {
        {"same list, same bytes", {"Rose", "Lily", "Iris"}, {"Rose", "Lily", "Iris"}},
        {"shorter list, no trace of the rest", {"Rose", "Lily", "Iris"}, {"Rose"}},
        {"emptied list", {"Rose"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnumUpdater::Update<Sample::Garden::Bloom>(PATH, c.first);
        EnumUpdater::Update<Sample::Garden::Bloom>(PATH, c.second);
        // The shorter and the emptied list are the telling cases: if the old file were overwritten
        // without being cut to length, the end of the longer list would remain.
        EXPECT_EQ(Written(), FreshRun(c.second));
    }
}

// The cases first vary the values under a good path, then the path with an empty list. An empty
// list is accepted by itself, as the first test shows, so in the later cases the refusal can only
// come from the path. A leading or doubled slash counts as an empty part.
TEST_F(EnumUpdaterTest, RefusesAnythingThatIsNoPlainNameBeforeWriting) {
    const struct {
        const char* path;
        Values values;
        const char* shown; // the message names what was refused
    } cases[] = {
        {PATH, {"Rose", "1st"}, "\"1st\""},
        {PATH, {"two words"}, "\"two words\""},
        {PATH, {"Rose,\n\t};\n}\nint injected;\n//"}, "int injected"},
        {PATH, {""}, "\"\""},
        {PATH, {"class"}, "\"class\" of Bloom is a C++ keyword"},
        {PATH, {"co_await"}, "\"co_await\""},
        {PATH, {"Ros\xC3\xA9"}, "\"Ros\xC3\xA9\""},
        {PATH, {"__Rose"}, "\"__Rose\""},
        {PATH, {"_Rose"}, "\"_Rose\""},
        {PATH, {"Rose", "Lily", "Rose"}, "\"Rose\" of Bloom is listed twice"},
        {"Bloom", {}, "no folder"},
        {"Sample/Garden/Tulip", {}, "names Tulip, but the enumeration is Bloom"},
        {"Sample/Garden/Bloom.h", {}, "\"Bloom.h\""},
        {"../Garden/Bloom", {}, "\"..\""},
        {"/Sample/Garden/Bloom", {}, "part \"\""},
        {"Sample//Bloom", {}, "part \"\""},
        {"Sample/namespace/Bloom", {}, "\"namespace\""},
    };
    // A valid run comes first, so the comparison after each refusal also catches old files that
    // were deleted or emptied, not just new ones that appeared.
    EnumUpdater::Update<Sample::Garden::Bloom>(PATH, Values{"Rose"});
    const Files before = Written();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        try {
            EnumUpdater::Update<Sample::Garden::Bloom>(c.path, c.values);
            // Reached only when Update returned normally. An exception of another type is not
            // caught below and ends the test as a failure.
            ADD_FAILURE() << "not refused";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.shown));
        }
        EXPECT_EQ(Written(), before);
    }
}

TEST_F(EnumUpdaterTest, AFailedWriteLeavesTheOldFilesWholeAndNoTemporaryFile) {
    EnumUpdater::Update<Sample::Garden::Bloom>(PATH, Values{"Rose"});
    const Files before = Written();
    // A folder where the companion's temporary file would go makes the second file fail to stage.
    fs::create_directories(project.Path() / "Sample/Garden/BloomNames.h.tmp");

    // A failed write is a std::runtime_error, while refused names and paths give
    // std::invalid_argument, so a caller can tell them apart.
    EXPECT_THROW(EnumUpdater::Update<Sample::Garden::Bloom>(PATH, Values{"Lily"}), std::runtime_error);
    // Bloom.h must still list Rose although only its companion failed, so neither file may be
    // replaced before both are staged. A leftover Bloom.h.tmp would show here; the blocking folder
    // does not, as FilesIn lists regular files only.
    EXPECT_EQ(Written(), before);
}

} // namespace
