/*
 * Builds a throwaway tree of folders on disk for each test and checks how Resources finds, reads
 * and lists the files in it. Resources is driven through static calls, so its state outlives a
 * test: SetUp points it at the new tree, and TearDown resets it before the tree is deleted. The
 * later tests restart it over the same tree with an index file kept between starts. They age the
 * folders so that the index gets saved, then change the tree or damage the file, and expect
 * lookups to go on matching the disk.
 */
#include "engine/Storage/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Two roots, one nested deeper, plus a look-alike folder that is not a root.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "waterbloom-res-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and afterwards the
        // string holds the path of the folder it made. A fatal failure here keeps the test body
        // from running without a tree.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _base = pattern;
        Add("A/Resources/Levels/One.json", R"({"z":1,"a":2})");
        Add("A/Resources/Levels/Both.json", "json wins");
        Add("A/Resources/Note.txt", "note");
        Add("A/Resources/Audio/Click.wav", "wav");
        // Neither this name nor a trace of it may turn up when Audio is listed.
        Add("A/Resources/Audio/.gitkeep", "");
        Add("A/Resources/Broken.json", "{ nope");
        Add("B/Deep/Resources/Levels/Two.json", "two");
        // Loses to Both.json twice over: it is in the later root and has the extension tried
        // later.
        Add("B/Deep/Resources/Levels/Both.txt", "txt loses");
        Add("B/Deep/Resources/Levels/Nested/Three.json", "three");
        Add("B/Deep/Resources/Plain", "no extension");
        Add("B/Deep/Resources/Plain.json", "shadowed by the bare name");
        Add("B/Deep/Resources/Audio/Pop.json", "pop");
        // Shares its bare name with Click.wav in the first root. Loading "Audio/Click" must reach
        // this file, since .wav is not among the extensions tried, and a listing must show the
        // name once.
        Add("B/Deep/Resources/Audio/Click.json", "same name in another root");
        // A UTF-8 byte order mark that LoadText has to drop. The last hex escape ends before the
        // "t", which is not a hex digit.
        Add("B/Deep/Resources/Bom.txt", "\xEF\xBB\xBFtext");
        Add("C/Levels/Outside.json", "not under a Resources folder");
        // Comes after the files are written, because the roots are remembered once they have been
        // found.
        Resources::SetBaseFolder(_base);
    }
    // Reset goes first, so that no remembered root or index of this tree reaches the next test.
    void TearDown() override {
        Resources::Reset();
        fs::remove_all(_base);
    }

    // Writes a file below the base, making its parent folders as needed and replacing a file
    // already there. It changes nothing but the disk, so Resources learns of the file by its own
    // means.
    void Add(const std::string& relative, const std::string& text) const {
        const fs::path file = _base / relative;
        fs::create_directories(file.parent_path());
        // Binary mode keeps line ends as given. The temporary stream closes at the end of the
        // statement, so the text is on disk before the caller's next lookup.
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path _base;
};

// Exists and LoadText are asked about the same path and have to agree: a path that is said to be
// missing must also throw when loaded.
TEST_F(ResourcesTest, PathIsTriedAsGivenThenJsonThenTxtAcrossRoots) {
    // Paths are matched as spelled. "Levels/one" fails on its case alone, "Levels//Two" fails
    // although a file system would take it for "Levels/Two", and "Levels" fails because it is a
    // folder.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Levels/One", R"({"z":1,"a":2})"},
        {"Levels/One.json", R"({"z":1,"a":2})"},
        {"Levels/Two", "two"},
        {"Levels/Both", "json wins"},
        {"Levels/Nested/Three", "three"},
        {"Note", "note"},
        {"Plain", "no extension"},
        {"Bom", "text"},
        {"Levels/Outside", std::nullopt},
        {"Levels", std::nullopt},
        {"Levels/one", std::nullopt},
        {"Audio/Click", "same name in another root"},
        {"../A/Resources/Note", std::nullopt},
        {"/Note", std::nullopt},
        {"Levels//Two", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::Exists(path), expected.has_value());
        if (expected)
            EXPECT_EQ(Resources::LoadText(path), *expected);
        else
            EXPECT_THROW(Resources::LoadText(path), std::runtime_error);
    }
}

// A text comes back byte for byte whatever its size: nothing at all, or far more than one read's buffer,
// line ends and zero bytes included.
TEST_F(ResourcesTest, TextsComeBackWholeWhateverTheirSize) {
    std::string large;
    for (int line = 0; large.size() < 300000; ++line) {
        large += "line " + std::to_string(line) + "\r\n";
        // Appended as a character, because a C string would end at the zero and add nothing.
        large += '\0';
    }
    const std::pair<const char*, std::string> cases[] = {{"Empty", ""}, {"Large", large}};
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // The second file is written after the first has been looked up, so this also relies on
        // later files being seen.
        Add(std::string("A/Resources/Sized/") + name + ".txt", text);
        EXPECT_EQ(Resources::LoadText(std::string("Sized/") + name), text);
    }
}

// The messages are read in catch blocks, since EXPECT_THROW would check the type alone. FAIL
// returns from the test instead of throwing, so the catch below it cannot swallow the failure.
TEST_F(ResourcesTest, FailuresNameThePath) {
    try {
        Resources::LoadText("MainLevels/LevelsInfo");
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), R"(Resource not found: "MainLevels/LevelsInfo")");
    }
    try {
        Resources::LoadJson("Broken");
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        // Only the quoted path is pinned here, which leaves the rest of the wording free.
        EXPECT_THAT(error.what(), HasSubstr("\"Broken\""));
    }
    // Text from elsewhere (a fuzzer's input) is named by the path it stands for.
    try {
        Resources::ParseJson("{\"a\":", "Levels/One");
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"Levels/One\" is not valid JSON"));
    }
}

// The file has "z" before "a". A JSON object sorted by key would begin with "a", so this fails if
// the loader switches to a sorting type.
TEST_F(ResourcesTest, LoadJsonKeepsMemberOrder) {
    const auto level = Resources::LoadJson("Levels/One");
    ASSERT_TRUE(level.is_object());
    EXPECT_EQ(level.begin().key(), "z");
    EXPECT_EQ(level.dump(), R"({"z":1,"a":2})");
}

TEST_F(ResourcesTest, ListFolderMergesRootsSortedWithoutExtensions) {
    // Click.wav and Click.json from two roots merge into one entry, and Pop comes from the second
    // root alone.
    EXPECT_THAT(Resources::ListFolder("Audio"), ElementsAre("Audio/Click", "Audio/Pop"));
    // The trailing slash makes no difference to the names returned. Both.json and Both.txt become
    // one entry, and Nested/Three is left out because only direct files count.
    EXPECT_THAT(Resources::ListFolder("Levels/"), ElementsAre("Levels/Both", "Levels/One", "Levels/Two"));
    // Plain and Plain.json fold into one name, and the subfolders Audio and Levels are not listed.
    EXPECT_THAT(Resources::ListFolder(""), ElementsAre("Bom", "Broken", "Note", "Plain"));
    EXPECT_TRUE(Resources::ListFolder("Missing").empty());
    EXPECT_TRUE(Resources::ListFolder("../C").empty());
}

TEST_F(ResourcesTest, ChangingTheBaseFindsItsRoots) {
    EXPECT_EQ(Resources::Roots(), (std::vector<fs::path>{_base / "A/Resources", _base / "B/Deep/Resources"}));
    // Moving the base drops the roots found before: Note is in A, outside the new base, and must
    // no longer be found.
    Resources::SetBaseFolder(_base / "B");
    EXPECT_EQ(Resources::Roots(), std::vector<fs::path>{_base / "B/Deep/Resources"});
    EXPECT_FALSE(Resources::Exists("Note"));
    EXPECT_TRUE(Resources::Exists("Levels/Two"));
    // Files added after the roots were found are seen: only the roots are remembered.
    Add("B/Deep/Resources/Later.txt", "later");
    EXPECT_EQ(Resources::LoadText("Later"), "later");
}

// The walk passes over folders without subfolders unless they hold an entry named Resources.
TEST_F(ResourcesTest, RootsAreFoundAtAnyDepthAndAsLinksInFoldersWithoutSubfolders) {
    Add("D/E/F/Resources/Deep.txt", "deep");
    Add("D/Source.cpp", "");
    Add("Elsewhere/Linked.txt", "linked");
    Add("Leaf/Source.cpp", "");
    // Leaf now holds a file and a link but no real subfolder. Elsewhere is not a root by itself,
    // so Linked.txt can be reached through this link alone.
    fs::create_directory_symlink(_base / "Elsewhere", _base / "Leaf/Resources");

    // The first lookup of the test, made once the tree is complete. A linked root is reported by
    // the link's own path, not by its target.
    EXPECT_EQ(Resources::Roots(),
              (std::vector<fs::path>{_base / "A/Resources", _base / "B/Deep/Resources",
                                     _base / "D/E/F/Resources", _base / "Leaf/Resources"}));
    EXPECT_EQ(Resources::LoadText("Deep"), "deep");
    EXPECT_EQ(Resources::LoadText("Linked"), "linked");
}

// The files are indexed at the first lookup; a file removed or written since is seen as it is now.
TEST_F(ResourcesTest, FilesChangedAfterTheFirstLookupAreSeenAsTheyAreNow) {
    // This lookup sets up the index that the following changes make out of date.
    ASSERT_EQ(Resources::LoadText("Levels/Both"), "json wins");
    fs::remove(_base / "A/Resources/Levels/Both.json");
    // With the .json gone, the same path falls through to Both.txt in the other root.
    EXPECT_EQ(Resources::LoadText("Levels/Both"), "txt loses");
    fs::remove(_base / "B/Deep/Resources/Levels/Two.json");
    EXPECT_FALSE(Resources::Exists("Levels/Two"));
    Add("A/Resources/Levels/Two.txt", "written later");
    EXPECT_EQ(Resources::LoadText("Levels/Two"), "written later");
}

// Starts as the game does, with the index kept in a file between starts.
class SavedResourceIndexTest : public ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        // Kept beside the tree, because creating a file inside it would change the base folder's
        // time, which decides whether an index is usable.
        _saved = _base.string() + ".index";
    }
    void TearDown() override {
        ResourcesTest::TearDown();
        std::error_code ignored;
        fs::remove(_saved, ignored);
    }

    // Reset clears what is held in memory, so only the index file can carry anything over. Roots
    // is called for its effect: it makes the search happen now and not at some later lookup.
    void Start() const {
        Resources::Reset();
        Resources::SetBaseFolder(_base);
        Resources::KeepIndexIn(_saved);
        Resources::Roots();
    }

    // A folder changed just before the walk may change again unseen by its time, so none such is saved: the
    // fixture's folders are made to look an hour older, plus the given seconds.
    void AgeFolders(int seconds) const {
        // Counted from a fixed moment, so equal seconds give equal times: AgeFolders(1) is always
        // 3599 seconds before _start.
        const auto old = _start - std::chrono::hours(1) + std::chrono::seconds(seconds);
        // The iterator below yields what is inside the base but not the base itself.
        fs::last_write_time(_base, old);
        for (const auto& entry : fs::recursive_directory_iterator(_base))
            if (entry.is_directory())
                fs::last_write_time(entry.path(), old);
    }

    // Tells whether the index file was put in place anew: the same number after a start means that
    // the old file was kept. Zero stands for no file.
    ino_t SavedInode() const {
        // The keyword is needed because stat names both a function and a struct.
        struct stat status {};
        return ::stat(_saved.c_str(), &status) == 0 ? status.st_ino : 0;
    }

    fs::path _saved;
    const fs::file_time_type _start = fs::file_time_type::clock::now();
};

TEST_F(SavedResourceIndexTest, IsReadWhileNoFolderChangedAndWalkedAgainWhenOneDid) {
    Start();
    // The tree was made moments ago, so nothing may be saved yet.
    EXPECT_FALSE(fs::exists(_saved));
    AgeFolders(0);
    Start();
    const ino_t first = SavedInode();
    ASSERT_NE(first, 0u);
    Start();
    // No folder changed between the two starts, so the index is read and not written again.
    EXPECT_EQ(SavedInode(), first);
    EXPECT_EQ(Resources::LoadText("Levels/Both"), "json wins");

    // One change to the tree and what must hold after the next start.
    struct Case {
        const char* change;
        std::function<void()> make;
        std::function<void()> check;
    };
    // The order matters, as each change stays for the next round: the third case removes the root
    // that the second added, and the fourth adds one under C/Levels, which until then held a
    // single file.
    const Case cases[] = {
        {"a stage file in the first root shadows the second's",
         [&] { Add("A/Resources/Levels/Two.json", "new stage"); },
         [&] { EXPECT_EQ(Resources::FindFile("Levels/Two"), _base / "A/Resources/Levels/Two.json"); }},
        {"a new root", [&] { Add("C/Resources/New.txt", "new"); },
         [&] {
             EXPECT_EQ(Resources::Roots(),
                       (std::vector<fs::path>{_base / "A/Resources", _base / "B/Deep/Resources",
                                              _base / "C/Resources"}));
         }},
        {"a removed root", [&] { fs::remove_all(_base / "C/Resources"); },
         [&] {
             EXPECT_EQ(Resources::Roots(),
                       (std::vector<fs::path>{_base / "A/Resources", _base / "B/Deep/Resources"}));
         }},
        {"a new root in a folder the walk passes over", [&] { Add("C/Levels/Resources/Leaf.txt", "leaf"); },
         [&] {
             EXPECT_EQ(Resources::Roots(),
                       (std::vector<fs::path>{_base / "A/Resources", _base / "B/Deep/Resources",
                                              _base / "C/Levels/Resources"}));
         }},
    };
    // Rises each round so that the folder times differ from those of the last index. Setting the
    // same time again could hide a change by putting back the very time recorded before it.
    int age = 0;
    for (const Case& one : cases) {
        SCOPED_TRACE(one.change);
        // Saved afresh, with the times of this round.
        AgeFolders(++age);
        Start();
        one.make();
        // The change gave a folder a new time after the index was saved, and this start has to
        // notice that and walk again.
        Start();
        one.check();
    }
}

TEST_F(SavedResourceIndexTest, AnUnusableSavedIndexIsWalkedPast) {
    AgeFolders(0);
    Start();
    std::ifstream stream(_saved, std::ios::binary);
    const std::string saved{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    // The later entries keep the genuine beginning, put one bad record after it and close with the
    // "end" line, so looking at the start and end of the text would not expose them. Each of them
    // must lead to a walk, not to an error or a wrong root.
    const std::string cases[] = {
        "",
        "not an index",
        saved.substr(0, saved.size() / 2),
        saved.substr(0, saved.find("\nfile ")) + "\nfile 7 Levels/One.json\nend\n",
        // Out of its root or its base, which no walk writes.
        saved.substr(0, saved.find("\nfile ")) + "\nfile 0 ../../Levels/One.json\nend\n",
        saved.substr(0, saved.find("\nroot ")) + "\nroot ../A/Resources\nend\n",
        saved.substr(0, saved.find("\nfolder ")) + "\nfolder 0 0 /A\nend\n",
    };
    for (const std::string& text : cases) {
        // The first 40 characters are enough to tell a case by, and a whole index would swamp the
        // output.
        SCOPED_TRACE(text.substr(0, 40));
        std::ofstream(_saved, std::ios::binary | std::ios::trunc) << text;
        Start();
        EXPECT_EQ(Resources::Roots(),
                  (std::vector<fs::path>{_base / "A/Resources", _base / "B/Deep/Resources"}));
        EXPECT_EQ(Resources::LoadText("Levels/One"), R"({"z":1,"a":2})");
    }
    // The same index of another base.
    Resources::Reset();
    // Spelled out because Start would set the whole tree as the base. An index accepted for the
    // wrong base would bring in the root under A.
    Resources::SetBaseFolder(_base / "B");
    Resources::KeepIndexIn(_saved);
    EXPECT_EQ(Resources::Roots(), std::vector<fs::path>{_base / "B/Deep/Resources"});
}

} // namespace
} // namespace Engine
