/*
 * Checks PlayerPrefs against real SQLite files in a temporary folder: typed values, deletes,
 * damaged stores and their restore from a copy, opening and closing in the background, and killed
 * processes. The store opens at the first call that needs it, in the folder set through
 * Application, so a test closes it, plants or damages a file, and lets the next call find it. The
 * files are also read directly with SQLite, past the engine, to see what reached the disk. The
 * captured log shows whether trouble was reported, and that it was reported once.
 */
#include "engine/Storage/PlayerPrefs.h"

#include "engine/Core/Log.h"
#include "engine/Storage/Application.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <thread>
#include <variant>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A file that cannot be opened reads as an empty string, not as a failure.
std::string ReadBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // Replaces the whole content. The temporary stream closes at the end of the statement, so the
    // bytes are in the file before the caller goes on.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Creates the file if there is none. A failed ASSERT here leaves only this helper, and the calling
// test goes on.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The first column of the first row, read straight from a file without the engine; none when the file does
// not answer.
std::optional<int64_t> QueryInt(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::optional<int64_t> value;
    sqlite3_stmt* statement = nullptr;
    // Opened read-only, so asking about a missing file fails and does not create an empty one.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    // Runs on success and failure alike, as both calls accept null. The statement goes first,
    // since sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// None means either that the file did not answer or that it has no such key.
std::optional<int64_t> StoredLevel(const fs::path& file) {
    return QueryInt(file, "SELECT value FROM prefs WHERE key = 'level'");
}

// 15 characters 300 times make 4500 bytes, more than one 4096-byte page, and they do not begin
// with the header SQLite looks for.
std::string Garbage() {
    std::string bytes;
    for (int i = 0; i < 300; ++i)
        bytes += "not a database ";
    return bytes;
}

// Comparing bits tells -0.0 from 0.0, which == would not. NaNs match each other whatever their
// bits, as == is false even for a NaN and itself.
bool SameFloat(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) || (std::isnan(a) && std::isnan(b));
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "waterbloom-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        // Must come before UseFolder, which clears the captured lines through this pointer.
        _log = LogCapture::Install();
        UseFolder(_dir);
    }
    void TearDown() override {
        // Comes first, while the folder exists and the log is still captured: a close can write to
        // the store and can report what an open found.
        PlayerPrefs::Close();
        Application::Reset();
        Logger::Reset();
        fs::remove_all(_dir);
    }

    void UseFolder(const fs::path& folder) {
        // An open store would go on using the old folder. The lines are cleared last, so what this
        // close reports is not counted against the new folder.
        PlayerPrefs::Close();
        Application::SetPersistentDataPath(folder);
        _log->lines.clear();
    }

    // The moved-aside main files (not their -wal/-shm companions) in a folder.
    static std::vector<fs::path> MovedAside(const fs::path& folder) {
        std::vector<fs::path> moved;
        // The iterator promises no order, so callers pick an entry by index only where a single
        // moved file is expected.
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                moved.push_back(entry.path());
        }
        return moved;
    }

    fs::path _dir;
    std::shared_ptr<LogCapture> _log;
};

TEST_F(PlayerPrefsTest, ValuesRoundTripExactlyAndSurviveReopening) {
    using Value = std::variant<int32_t, float, std::string>;
    // The keys must all differ, as a second write would replace the first. "Score" and "score" are
    // two keys, and the empty string is a key like the others. The value with quotes and SQL in it
    // must come back as plain text.
    const std::pair<std::string, Value> entries[] = {
        {"zero", 0},
        {"minusOne", -1},
        {"intMin", std::numeric_limits<int32_t>::min()},
        {"intMax", std::numeric_limits<int32_t>::max()},
        {"tenth", 0.1f},
        {"negativeZero", -0.0f},
        {"floatMax", std::numeric_limits<float>::max()},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"minusInfinity", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"empty", std::string()},
        {"unicode", std::string("h\xC3\xA9llo \xE2\x9C\xBF")},
        {"quotes", std::string("'); DROP TABLE prefs; --")},
        {"long", std::string(20000, 'x')},
        {"Score", 1},
        {"score", std::string("lower case is another key")},
        {"", 5},
    };
    for (const auto& [key, value] : entries) {
        // The type held by the variant picks the setter here and the matching getter in the loop
        // below.
        if (const auto* i = std::get_if<int32_t>(&value))
            PlayerPrefs::SetInt(key, *i);
        else if (const auto* f = std::get_if<float>(&value))
            PlayerPrefs::SetFloat(key, *f);
        else
            PlayerPrefs::SetString(key, std::get<std::string>(value));
    }
    for (bool reopened : {false, true}) {
        // The next read opens the file again, so the second pass sees what was stored on disk.
        if (reopened)
            PlayerPrefs::Close();
        for (const auto& [key, value] : entries) {
            SCOPED_TRACE(testing::Message() << "key \"" << key << "\", reopened " << reopened);
            // 77 and "default" are not among the stored values, so a default returned by mistake
            // cannot pass for the right answer.
            if (const auto* i = std::get_if<int32_t>(&value))
                EXPECT_EQ(PlayerPrefs::GetInt(key, 77), *i);
            else if (const auto* f = std::get_if<float>(&value))
                EXPECT_PRED2(SameFloat, PlayerPrefs::GetFloat(key, 77.0f), *f);
            else
                EXPECT_EQ(PlayerPrefs::GetString(key, "default"), std::get<std::string>(value));
        }
    }
    EXPECT_TRUE(_log->lines.empty());
}

TEST_F(PlayerPrefsTest, KeyStoredAsAnotherTypeReadsAsDefault) {
    struct Case {
        const char* name;
        // Writes under the case's name, which serves as the key; the three fields after it are
        // what each getter must then return.
        std::function<void(std::string_view)> store;
        int32_t asInt;
        float asFloat;
        std::string asString;
    };
    // None of the three fallbacks is stored by a case, so getting one back shows that the getter
    // refused the stored type.
    constexpr int32_t kInt = -7;
    constexpr float kFloat = -7.5f;
    const std::string kString = "fallback";
    const Case cases[] = {
        {"int", [](auto key) { PlayerPrefs::SetInt(key, 3); }, 3, kFloat, kString},
        {"whole float", [](auto key) { PlayerPrefs::SetFloat(key, 3.0f); }, kInt, 3.0f, kString},
        {"numeric string", [](auto key) { PlayerPrefs::SetString(key, "3"); }, kInt, kFloat, "3"},
        {"empty string", [](auto key) { PlayerPrefs::SetString(key, ""); }, kInt, kFloat, ""},
        {"int retyped as string",
         [](auto key) {
             PlayerPrefs::SetInt(key, 3);
             // The second write replaces the type along with the value, so the key no longer reads
             // as an int.
             PlayerPrefs::SetString(key, "x");
         },
         kInt, kFloat, "x"},
        {"absent", [](auto) {}, kInt, kFloat, kString},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.store(c.name);
        EXPECT_EQ(PlayerPrefs::GetInt(c.name, kInt), c.asInt);
        EXPECT_EQ(PlayerPrefs::GetFloat(c.name, kFloat), c.asFloat);
        EXPECT_EQ(PlayerPrefs::GetString(c.name, kString), c.asString);
    }
    // Without a default argument, the getters fall back to 0, 0.0f and the empty string.
    PlayerPrefs::SetFloat("float", 2.0f);
    PlayerPrefs::SetInt("int", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("float"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("int"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("int"), "");
}

TEST_F(PlayerPrefsTest, HasKeyFollowsWritesAndDeletes) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 2.0f);
    PlayerPrefs::SetString("c", "");
    // A default-made string_view has a null data pointer, and must still name the same key as "".
    PlayerPrefs::SetString(std::string_view(), "empty key");
    for (const char* key : {"a", "b", "c", ""})
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    EXPECT_EQ(PlayerPrefs::GetString(std::string_view()), "empty key");

    PlayerPrefs::DeleteKey("b");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetFloat("b", 9.0f), 9.0f);

    PlayerPrefs::DeleteAll();
    // Reopening makes the checks below ask the file, so the deletes must have been stored.
    PlayerPrefs::Close();
    for (const char* key : {"a", "b", "c", ""})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(_log->lines.empty());
}

// A caller keeps what it found while the version holds: only what may take a key away moves it.
TEST_F(PlayerPrefsTest, TheRemovalVersionMovesOnlyWhenAKeyMayHaveGone) {
    struct Operation {
        const char* name;
        std::function<void()> run;
        bool mayRemove;
    };
    // Deleting a missing key and closing count as well: a moved version says that a key may have
    // gone, not that one has.
    const Operation operations[] = {
        {"write", [] { PlayerPrefs::SetInt("a", 1); }, false},
        {"overwrite as another type", [] { PlayerPrefs::SetString("a", "x"); }, false},
        {"reads", [] { (void)(PlayerPrefs::HasKey("a") && PlayerPrefs::GetInt("b") == 0); }, false},
        {"copy", [] { PlayerPrefs::KeepBackup(); }, false},
        {"delete a key", [] { PlayerPrefs::DeleteKey("a"); }, true},
        {"delete a key not there", [] { PlayerPrefs::DeleteKey("missing"); }, true},
        {"delete all", [] { PlayerPrefs::DeleteAll(); }, true},
        {"close", [] { PlayerPrefs::Close(); }, true},
        {"close in the background", [] { PlayerPrefs::CloseAhead(); }, true},
    };
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.name);
        // Earlier operations retype the key, delete it or close the store, so it is set anew. The
        // version is read after this write, which leaves only the operation to move it.
        PlayerPrefs::SetInt("a", 1);
        const uint64_t before = PlayerPrefs::RemovalVersion();
        operation.run();
        // Only a change is asked for, not its size.
        EXPECT_EQ(PlayerPrefs::RemovalVersion() != before, operation.mayRemove);
    }
}

TEST_F(PlayerPrefsTest, UnusableFileIsMovedAsideWithOneErrorAndAFreshStoreWorks) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> make;
    };
    const Case cases[] = {
        {"garbage",
         [](const fs::path& file) {
             WriteBytes(file, Garbage());
             // SQLite looks for a journal by the name of its database, so this one has to move
             // away with the file it lay beside.
             WriteBytes(file.string() + "-wal", "stale journal");
         }},
        {"foreign database",
         [](const fs::path& file) { RunSql(file, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
        {"prefs table of another shape",
         [](const fs::path& file) { RunSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"); }},
        {"damaged page",
         [](const fs::path& file) {
             // 400 rows of 100 characters fill about ten pages of SQLite's default 4096 bytes, so
             // the page overwritten below lies inside the table's data.
             RunSql(file,
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT "
                    "ROWID;"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                    "INSERT INTO prefs SELECT 'key' || i, 2, printf('%0100d', i) FROM n;");
             // Opening for both reading and writing keeps the existing content, where a plain
             // output stream would empty the file.
             std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
             // Offset 12288 is the start of the fourth page. The header and schema on the first
             // page stay whole, so the file still looks like a proper store until its data is
             // checked.
             stream.seekp(3 * 4096);
             stream << std::string(4096, '\xFF');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = _dir / c.name;
        fs::create_directories(folder);
        const fs::path file = folder / "prefs.sqlite";
        c.make(file);
        const std::string original = ReadBytes(file);
        UseFolder(folder);

        // This read opens the store, which moves the bad file aside; the fresh store has no int
        // under the key, so the default comes back.
        EXPECT_EQ(PlayerPrefs::GetInt("key1", 4), 4);
        PlayerPrefs::SetInt("key1", 9);
        PlayerPrefs::Close();
        // Read from the reopened file, which shows that the fresh store is on disk and not just in
        // memory.
        EXPECT_EQ(PlayerPrefs::GetInt("key1", 4), 9);

        const auto moved = MovedAside(folder);
        ASSERT_EQ(moved.size(), 1u);
        // The damaged file must be kept byte for byte, so that whatever it holds is not lost.
        EXPECT_EQ(ReadBytes(moved[0]), original);
        ASSERT_EQ(_log->lines.size(), 1u);
        EXPECT_EQ(_log->lines[0].type, LogType::Error);
        EXPECT_THAT(_log->lines[0].message, HasSubstr(moved[0].string()));
    }
    // The journal follows its database under the same new name plus "-wal", so the two still
    // belong together.
    EXPECT_EQ(ReadBytes(_dir / "garbage" / (MovedAside(_dir / "garbage")[0].filename().string() + "-wal")),
              "stale journal");
}

TEST_F(PlayerPrefsTest, DamagedStoreComesBackFromTheLastGoodCopyWithOneError) {
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetString("name", "bloom");
    PlayerPrefs::SetFloat("volume", 0.25f);
    ASSERT_TRUE(PlayerPrefs::KeepBackup());
    // Written after the copy, so lost with the damaged store.
    PlayerPrefs::SetInt("level", 8);
    // Closed before the file is overwritten, so no open connection can write over the damage or
    // answer from its cache.
    PlayerPrefs::Close();
    WriteBytes(_dir / "prefs.sqlite", Garbage());

    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "bloom");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    const fs::path backup = _dir / PlayerPrefs::BACKUP_FILE_NAME;
    ASSERT_EQ(_log->lines.size(), 1u);
    EXPECT_EQ(_log->lines[0].type, LogType::Error);
    EXPECT_THAT(_log->lines[0].message, HasSubstr("restored the last good copy \"" + backup.string() + "\""));
    EXPECT_EQ(MovedAside(_dir).size(), 1u);
    // The copy stays for a later damage, and the restored store keeps what is written to it.
    EXPECT_EQ(StoredLevel(backup), 7);
    PlayerPrefs::SetInt("level", 9);
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 9);
    // Still one line after reopening: the restored store counts as a good one and is not reported
    // again.
    EXPECT_EQ(_log->lines.size(), 1u);
}

TEST_F(PlayerPrefsTest, DamagedStoreWithoutAGoodCopyStartsFreshWithOneError) {
    // The outcome is the part of the error that tells why no copy was restored. The foreign copy
    // is a valid database, and is turned down only because it has no prefs table.
    const struct {
        const char* name;
        std::function<void(const fs::path& copy)> make;
        const char* outcome;
    } cases[] = {
        {"no copy", [](const fs::path&) {}, "moved it to"},
        {"garbage copy", [](const fs::path& copy) { WriteBytes(copy, Garbage()); }, "is unusable too"},
        {"foreign copy",
         [](const fs::path& copy) { RunSql(copy, "CREATE TABLE scores(name TEXT, points INTEGER)"); },
         "is unusable too: the database holds no prefs table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = _dir / c.name;
        fs::create_directories(folder);
        WriteBytes(folder / "prefs.sqlite", Garbage());
        c.make(folder / PlayerPrefs::BACKUP_FILE_NAME);
        UseFolder(folder);

        // Neither the store nor a copy can give a value, so the default shows that the open went
        // on to a fresh store.
        EXPECT_EQ(PlayerPrefs::GetInt("level", 4), 4);
        PlayerPrefs::SetInt("level", 5);
        PlayerPrefs::Close();
        EXPECT_EQ(PlayerPrefs::GetInt("level", 4), 5);
        ASSERT_EQ(_log->lines.size(), 1u);
        EXPECT_THAT(_log->lines[0].message, HasSubstr("started a fresh store"));
        EXPECT_THAT(_log->lines[0].message, HasSubstr(c.outcome));
    }
}

TEST_F(PlayerPrefsTest, ConcurrentOpenAheadReadsAndReportsAsAnOpenAtFirstUse) {
    PlayerPrefs::SetInt("level", 7);
    ASSERT_TRUE(PlayerPrefs::KeepBackup());
    PlayerPrefs::Close();

    // May open the store on another thread. The read below must see the stored value whether that
    // thread has finished or not.
    PlayerPrefs::OpenAhead();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_TRUE(_log->lines.empty());
    PlayerPrefs::Close();

    WriteBytes(_dir / "prefs.sqlite", Garbage());
    PlayerPrefs::OpenAhead();
    // A second request while the first may still be pending must not cause a second restore or a
    // second error.
    PlayerPrefs::OpenAhead();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    ASSERT_EQ(_log->lines.size(), 1u);
    EXPECT_THAT(_log->lines[0].message, HasSubstr("restored the last good copy"));
    PlayerPrefs::Close();

    // Closed before anything asked, the open still has its say.
    _log->lines.clear();
    WriteBytes(_dir / "prefs.sqlite", Garbage());
    PlayerPrefs::OpenAhead();
    PlayerPrefs::Close();
    ASSERT_EQ(_log->lines.size(), 1u);
    EXPECT_THAT(_log->lines[0].message, HasSubstr("restored the last good copy"));
    // The store was damaged twice, and each damaged file must have a name of its own, or the
    // second move would have replaced the first.
    EXPECT_EQ(MovedAside(_dir).size(), 2u);
}

// The first call opens the store itself when the open ahead's thread has not begun, or waits for that thread:
// which one opens depends on the scheduler, and either way what the open found is reported once.
TEST_F(PlayerPrefsTest, ConcurrentOpenAheadReportsOnceWhicheverThreadOpens) {
    PlayerPrefs::SetInt("level", 7);
    ASSERT_TRUE(PlayerPrefs::KeepBackup());
    PlayerPrefs::Close();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        _log->lines.clear();
        // Each round damages the store anew, and the one copy taken above serves all twenty
        // restores.
        WriteBytes(_dir / "prefs.sqlite", Garbage());
        PlayerPrefs::OpenAhead();
        // Now and then the thread is given a head start.
        if (round % 2 == 1)
            std::this_thread::yield();
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
        PlayerPrefs::Close();
        ASSERT_EQ(_log->lines.size(), 1u);
        EXPECT_THAT(_log->lines[0].message, HasSubstr("restored the last good copy"));
    }
}

TEST_F(PlayerPrefsTest, ConcurrentCloseAheadKeepsItsWritesAndOpensAgainAtTheNextCall) {
    PlayerPrefs::SetInt("level", 7);
    // The close may still be at work when the next read comes, which must open the store again and
    // find 7.
    PlayerPrefs::CloseAhead();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    PlayerPrefs::SetInt("level", 8);
    PlayerPrefs::CloseAhead();
    // Asked for right after a background close, so the open must not get ahead of that close or
    // miss the 8 just written.
    PlayerPrefs::OpenAhead();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 8);
    PlayerPrefs::CloseAhead();
    // Must not return while the background close is still at work, or the file checks below would
    // race with it.
    PlayerPrefs::Close();

    // In the main file, its log taken in and removed.
    EXPECT_FALSE(fs::exists(_dir / "prefs.sqlite-wal"));
    EXPECT_EQ(StoredLevel(_dir / "prefs.sqlite"), 8);
    EXPECT_TRUE(_log->lines.empty());
}

// A run's commits wait in the log until the close folds them into the main file, or until the log has grown
// long enough to be folded back during the run (a thousand frames: one a write here).
TEST_F(PlayerPrefsTest, CommitsReachTheMainFileAtTheCloseAndWhenTheLogGrowsLong) {
    // 10 writes stay under the thousand frames, so they reach the main file at the close; 1100 go
    // past it, so the log is also folded back during the run.
    for (const int writes : {10, 1100}) {
        SCOPED_TRACE(writes);
        for (int level = 1; level <= writes; ++level)
            PlayerPrefs::SetInt("level", level);
        PlayerPrefs::SetString("name", "bloom");
        PlayerPrefs::Close();
        EXPECT_FALSE(fs::exists(_dir / "prefs.sqlite-wal"));
        EXPECT_EQ(StoredLevel(_dir / "prefs.sqlite"), writes);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "bloom");
        // The read above opened the store again; closing it starts the next round from a closed
        // store.
        PlayerPrefs::Close();
    }
    EXPECT_TRUE(_log->lines.empty());
}

TEST_F(PlayerPrefsTest, CopyIsTakenAtMostOncePerIntervalAndNeverOfAStoreInMemory) {
    const fs::path backup = _dir / PlayerPrefs::BACKUP_FILE_NAME;
    // KeepBackup is given the time, so the test can step across an interval without waiting for
    // it.
    const auto start = std::chrono::steady_clock::time_point() + std::chrono::hours(1);
    PlayerPrefs::SetInt("level", 1);
    EXPECT_TRUE(PlayerPrefs::KeepBackup(start));
    EXPECT_EQ(StoredLevel(backup), 1);

    PlayerPrefs::SetInt("level", 2);
    // One second short of the interval is refused, and the full interval, two lines on, is enough.
    EXPECT_FALSE(PlayerPrefs::KeepBackup(start + PlayerPrefs::BACKUP_INTERVAL - std::chrono::seconds(1)));
    EXPECT_EQ(StoredLevel(backup), 1);
    EXPECT_TRUE(PlayerPrefs::KeepBackup(start + PlayerPrefs::BACKUP_INTERVAL));
    EXPECT_EQ(StoredLevel(backup), 2);
    // Only the copy itself is left beside the store.
    for (const auto& entry : fs::directory_iterator(_dir))
        EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr(".backup."))) << entry.path();

    // A reopened store copies at once.
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::Close();
    // This time is earlier than that of the last copy, yet a copy is made: the interval does not
    // carry over from the store that was closed.
    EXPECT_TRUE(PlayerPrefs::KeepBackup(start));
    EXPECT_EQ(StoredLevel(backup), 3);

    // A store file that cannot be opened leaves the run in memory; the good copy beside it stays.
    const fs::path blocked = _dir / "blocked";
    // A folder under the store's own name cannot be opened as a database file.
    fs::create_directories(blocked / "prefs.sqlite");
    WriteBytes(blocked / PlayerPrefs::BACKUP_FILE_NAME, "the good copy");
    UseFolder(blocked);
    PlayerPrefs::SetInt("level", 4);
    // Copying the store in memory would replace a good copy with a run that holds just this one
    // level.
    EXPECT_FALSE(PlayerPrefs::KeepBackup(start));
    EXPECT_EQ(ReadBytes(blocked / PlayerPrefs::BACKUP_FILE_NAME), "the good copy");
    EXPECT_EQ(_log->Count(LogType::Error), 1u);
}

TEST_F(PlayerPrefsTest, ACopyThatCannotBeWrittenIsLoggedOncePerIntervalAndLeavesNothingBehind) {
    // A folder in the copy's place: the rename into it fails.
    fs::create_directories(_dir / PlayerPrefs::BACKUP_FILE_NAME / "in the way");
    // The clock's zero point, to show that a store's first copy is tried whatever the time.
    const auto start = std::chrono::steady_clock::time_point();
    PlayerPrefs::SetInt("level", 1);
    EXPECT_FALSE(PlayerPrefs::KeepBackup(start));
    // A failed try uses up the interval as well, so this call adds no second error.
    EXPECT_FALSE(PlayerPrefs::KeepBackup(start + std::chrono::seconds(1)));
    ASSERT_EQ(_log->lines.size(), 1u);
    EXPECT_THAT(_log->lines[0].message, HasSubstr("cannot keep a copy in \"" +
                                                  (_dir / PlayerPrefs::BACKUP_FILE_NAME).string() + "\""));
    for (const auto& entry : fs::directory_iterator(_dir))
        EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr(".partial"))) << entry.path();
    // A copy that fails must leave the store itself working.
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
}

TEST_F(PlayerPrefsTest, AKillWhileCopyingNeverLeavesATornCopy) {
    // 2000 values of 200 characters make about 400 KB, so that a copy takes long enough for a kill
    // to land inside it.
    RunSql(_dir / "prefs.sqlite",
           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
           "INSERT INTO prefs SELECT 'key' || i, 2, printf('%0200d', i) FROM n;");
    const fs::path backup = _dir / PlayerPrefs::BACKUP_FILE_NAME;
    std::mt19937 random(7);
    // With the fixed seed above, the waits are the same in each run; where a kill lands still
    // depends on the machine.
    std::uniform_int_distribution<int> killAfterMs(1, 40);
    for (int trial = 0; trial < 8; ++trial) {
        SCOPED_TRACE(trial);
        // SQLite connections must not cross a fork.
        PlayerPrefs::Close();
        // The child sends one byte after each KeepBackup call, which lets the parent wait until
        // the first call is over.
        int copied[2];
        ASSERT_EQ(pipe(copied), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(copied[0]);
            auto now = std::chrono::steady_clock::time_point();
            // Stepping a whole interval each time makes a copy due on every pass. The loop has no
            // end, so the child stays in it until killed and does not run the rest of the test.
            for (;; now += PlayerPrefs::BACKUP_INTERVAL) {
                PlayerPrefs::KeepBackup(now);
                [[maybe_unused]] const auto written = write(copied[1], "c", 1);
            }
        }
        // Without this, the parent would hold a writing end itself, and its read would block
        // forever if the child died before sending a byte.
        close(copied[1]);
        // Every other kill waits for a whole copy, so kills land after one however slow the machine is.
        char byte = 0;
        if (trial % 2 == 1) {
            ASSERT_EQ(read(copied[0], &byte, 1), 1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so nothing is writing the copy while it is
        // checked.
        ASSERT_EQ(waitpid(child, nullptr, 0), child);
        close(copied[0]);
        // An early kill may come before the first copy is in place, so its absence is no failure
        // here. A copy that exists must hold all 2000 rows.
        if (fs::exists(backup)) {
            EXPECT_EQ(QueryInt(backup, "SELECT count(*) FROM prefs"), 2000);
        }
    }
    EXPECT_TRUE(fs::exists(backup)) << "no kill came after a whole copy";
    // Padding 2000 to 200 digits gives 196 zeros and the number. The store being copied must have
    // come through the kills as well.
    EXPECT_EQ(PlayerPrefs::GetString("key2000"), std::string(196, '0') + "2000");
}

TEST_F(PlayerPrefsTest, UnopenableFolderKeepsValuesInMemoryWithOneError) {
    // A file where the folder should be defeats even a root user, unlike permission bits.
    const fs::path blocker = _dir / "blocker";
    WriteBytes(blocker, "x");
    UseFolder(blocker);

    EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);
    PlayerPrefs::SetInt("a", 4);
    PlayerPrefs::SetString("b", "memory");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "memory");
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    // One error for six calls: once the values are kept in memory, the failed open is not reported
    // again.
    ASSERT_EQ(_log->lines.size(), 1u);
    EXPECT_EQ(_log->lines[0].type, LogType::Error);
    EXPECT_THAT(_log->lines[0].message, HasSubstr(blocker.string()));
}

TEST_F(PlayerPrefsTest, LogHandlerMayReadPrefsWhileAnOpenErrorIsReported) {
    // Calls PlayerPrefs from inside the log call, which could block on the store's lock if the
    // error were logged while that was held.
    struct Reader final : ILogHandler {
        void LogFormat(LogType, std::string_view) override { seen = PlayerPrefs::GetInt("a", 5); }
        void LogException(const std::exception&) override {}
        int32_t seen = 0;
    };
    auto reader = std::make_shared<Reader>();
    // Takes the place of the fixture's capture, so the error goes to this reader; TearDown resets
    // the logger.
    Logger::SetHandler(reader);
    WriteBytes(_dir / "blocker", "x");
    UseFolder(_dir / "blocker");
    // The error is reported once the write is done and the store unlocked.
    PlayerPrefs::SetInt("a", 6);
    // 5 would mean that the error was reported before the write was done, and 0 that it was not
    // reported at all.
    EXPECT_EQ(reader->seen, 6);
}

TEST_F(PlayerPrefsTest, AcknowledgedWriteSurvivesAKilledProcess) {
    // SQLite connections must not cross a fork, so the child opens its own and never closes it.
    PlayerPrefs::Close();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PlayerPrefs::SetInt("level", 42);
        PlayerPrefs::SetString("name", "bloom");
        // SIGKILL cannot be caught, so no close or other cleanup runs; what survives is what the
        // two calls above had already handed over.
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Rules out that the child ended in another way, such as a crash in one of its writes.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // A clean close would have folded the journal back into the main file.
    EXPECT_TRUE(fs::exists(_dir / "prefs.sqlite-wal"));

    // Opening takes in the journal the child left behind. That is ordinary recovery, so it must
    // not be logged as damage.
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 42);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "bloom");
    EXPECT_TRUE(_log->lines.empty());
}

} // namespace
} // namespace Engine
