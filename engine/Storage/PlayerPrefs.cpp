#include "engine/Storage/PlayerPrefs.h"

#include "engine/Core/Log.h"
#include "engine/Platform/PlatformTraits.h"
#include "engine/Storage/Application.h"
#include "engine/Storage/QuotedPath.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";
constexpr int kBusyTimeoutMs = 1000;
// The log's length, in frames, at which it is folded back into the main file during a run: SQLite's default.
constexpr int kCheckpointFrames = 1000;
// From the first fold on: the log flushed before the main file is written, the main file before the log is
// reused or removed.
constexpr const char* kFlushedSql = "PRAGMA synchronous=NORMAL";

// Stored beside the value so a key never reads back as another type, whatever SQLite's own typing does.
enum class ValueKind : int { Int = 0, Float = 1, String = 2 };

enum class Statement : size_t { Select, Upsert, Exists, Delete, DeleteAll, Count };

constexpr std::array<const char*, static_cast<size_t>(Statement::Count)> kStatementSql = {
    "SELECT kind, value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

// Commits are not flushed one by one at NORMAL either; OFF also spares a run's first write the flushes of a
// fresh log's header and of its folder, on the caller's thread. That order only matters once a fold lets the
// log be written over, and every fold is flushed (kFlushedSql): a long log's and the close's.
constexpr const char* kSetupSql =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=OFF;"
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;";

// Why a file could not be used: damaged content is moved aside, anything else is the environment's fault.
struct OpenFailure {
    bool damaged = false;
    std::string reason;
};

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int code) {
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

// A null pointer would bind SQL NULL, which an empty std::string_view may carry.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data() != nullptr ? text.data() : "", text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

// Only used while opening, where speed does not matter.
int ForEachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW)
            onRow(statement);
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// SQLite stores NaN as NULL, and a value edited in from outside may not fit a float.
float NarrowToFloat(double value) {
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// After each commit, in place of SQLite's own check: a log grown long is folded back, flushed, and SQLite's
// own check takes over.
int FlushOnceLong(void*, sqlite3* db, const char* schema, int frames) {
    if (frames < kCheckpointFrames)
        return SQLITE_OK;
    sqlite3_exec(db, kFlushedSql, nullptr, nullptr, nullptr);
    sqlite3_wal_autocheckpoint(db, kCheckpointFrames);
    sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

class Connection {
public:
    ~Connection() {
        for (sqlite3_stmt* statement : _statements)
            sqlite3_finalize(statement);
        // The close folds the log back into the main file.
        if (_db != nullptr)
            sqlite3_exec(_db, kFlushedSql, nullptr, nullptr, nullptr);
        sqlite3_close(_db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    static std::unique_ptr<Connection> Open(const std::string& filename, OpenFailure& failure);

    sqlite3* Handle() const { return _db; }
    sqlite3_stmt* Get(Statement statement) const { return _statements[static_cast<size_t>(statement)]; }

private:
    explicit Connection(sqlite3* db) : _db(db) {}

    sqlite3* _db = nullptr;
    std::array<sqlite3_stmt*, kStatementSql.size()> _statements{};
};

// Columns of PRAGMA table_info's rows.
constexpr int kTableInfoName = 1;
constexpr int kTableInfoPrimaryKey = 5;

// The checks a file must pass to be used as the store, or as the copy a damaged store is restored from.
OpenFailure Validate(sqlite3* db) {
    std::vector<std::string> problems;
    int code = ForEachRow(db, "PRAGMA quick_check",
                          [&](sqlite3_stmt* row) { problems.push_back(ColumnText(row, 0)); });
    if (code != SQLITE_OK)
        return {IsDamage(code), Describe(db, code)};
    if (problems.size() != 1 || problems.front() != "ok")
        return {true, "integrity check failed: " +
                          (problems.empty() ? std::string("no answer") : problems.front())};

    // The pragma itself, not its table-valued form, which costs a virtual table's set-up at every start.
    std::vector<std::string> columns;
    code = ForEachRow(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) {
        columns.push_back(ColumnText(row, kTableInfoName) + ":" + ColumnText(row, kTableInfoPrimaryKey));
    });
    if (code != SQLITE_OK)
        return {IsDamage(code), Describe(db, code)};
    if (!columns.empty()) {
        const std::vector<std::string> expected = {"key:1", "kind:0", "value:0"};
        if (columns != expected)
            return {true, "the prefs table has another shape"};
        return {};
    }
    // An empty database is a store that was created but never written; anything else belongs to someone else.
    int objects = 0;
    code = ForEachRow(db, "SELECT count(*) FROM sqlite_master",
                      [&](sqlite3_stmt* row) { objects = sqlite3_column_int(row, 0); });
    if (code != SQLITE_OK)
        return {IsDamage(code), Describe(db, code)};
    if (objects != 0)
        return {true, "the database holds no prefs table"};
    return {};
}

std::unique_ptr<Connection> Connection::Open(const std::string& filename, OpenFailure& failure) {
    sqlite3* db = nullptr;
    // Our own mutex guards every call, so SQLite's is not needed.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    int code = sqlite3_open_v2(filename.c_str(), &db, flags, nullptr);
    std::unique_ptr<Connection> connection(new Connection(db));
    if (code != SQLITE_OK) {
        failure = {false, Describe(db, code)};
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file proves usable, closing must not delete its -wal: it is moved aside with the file.
    int persistWal = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    if (sqlite3_db_readonly(db, "main") == 1) {
        failure = {false, "the file is read-only"};
        return nullptr;
    }
    // One game process owns the store: holding the lock spares lock calls on every read, and must be set
    // before the first read so WAL keeps its index in memory instead of a -shm file.
    if (code = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        code != SQLITE_OK) {
        failure = {false, Describe(db, code)};
        return nullptr;
    }
    if (failure = Validate(db); !failure.reason.empty())
        return nullptr;
    if (code = sqlite3_exec(db, kSetupSql, nullptr, nullptr, nullptr); code != SQLITE_OK) {
        failure = {IsDamage(code), Describe(db, code)};
        return nullptr;
    }
    for (size_t i = 0; i < kStatementSql.size(); ++i) {
        code = sqlite3_prepare_v3(db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT,
                                  &connection->_statements[i], nullptr);
        if (code != SQLITE_OK) {
            failure = {IsDamage(code), Describe(db, code)};
            return nullptr;
        }
    }
    persistWal = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    sqlite3_wal_hook(db, &FlushOnceLong, nullptr);
    return connection;
}

// Empty on success; else the reason, which SQLite leaves on the destination.
std::string CopyDatabase(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr)
        return sqlite3_errmsg(to);
    sqlite3_backup_step(backup, -1);
    const int code = sqlite3_backup_finish(backup);
    return code == SQLITE_OK ? std::string() : Describe(to, code);
}

void RemoveWithCompanions(const fs::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(file.string() + suffix, ignored);
}

// Empty on success.
std::string SyncToDisk(const fs::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::system_category().message(errno);
    const bool synced = ::fsync(descriptor) == 0;
    const int syncError = errno;
    ::close(descriptor);
    return synced ? std::string() : std::system_category().message(syncError);
}

// Empty on success. The copy is whole before it takes the backup's name, so that name never holds a torn
// copy, whenever the process is killed.
std::string WriteBackup(sqlite3* store, const fs::path& backup) {
    const fs::path partial = backup.string() + ".partial";
    // What a killed process left half written.
    RemoveWithCompanions(partial);
    sqlite3* copy = nullptr;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    int code = sqlite3_open_v2(partial.c_str(), &copy, flags, nullptr);
    // A partial copy is thrown away whatever stopped it, so SQLite's own syncs while writing it guard
    // nothing: the whole file is synced once, before it takes the backup's name.
    if (code == SQLITE_OK)
        code = sqlite3_exec(copy, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    std::string reason = code == SQLITE_OK ? CopyDatabase(store, copy) : Describe(copy, code);
    // The copy takes the store's WAL mode; as one file of its own it can be checked read-only.
    if (reason.empty() &&
        (code = sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr)) != SQLITE_OK)
        reason = Describe(copy, code);
    sqlite3_close(copy);
    if (reason.empty())
        reason = SyncToDisk(partial);
    std::error_code error;
    if (reason.empty())
        fs::rename(partial, backup, error);
    if (error)
        reason = error.message();
    if (!reason.empty())
        RemoveWithCompanions(partial);
    return reason;
}

// Empty when the copy passed the store's own checks and now fills the store.
std::string RestoreBackup(sqlite3* store, const fs::path& backup) {
    sqlite3* copy = nullptr;
    const int code = sqlite3_open_v2(
        backup.c_str(), &copy, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    std::string reason;
    if (code != SQLITE_OK)
        reason = Describe(copy, code);
    else if (const OpenFailure failure = Validate(copy); !failure.reason.empty())
        reason = failure.reason;
    else
        reason = CopyDatabase(copy, store);
    sqlite3_close(copy);
    return reason;
}

// How the store that replaces a damaged one starts, as the end of the line that reports the damage.
std::string StartAfterDamage(Connection& fresh, const fs::path& backup) {
    std::error_code error;
    if (!fs::exists(backup, error))
        return " and started a fresh store";
    const std::string reason = RestoreBackup(fresh.Handle(), backup);
    std::string outcome =
        reason.empty() ? " and restored the last good copy " : " and started a fresh store (";
    outcome += QuotedPath(backup);
    if (!reason.empty()) {
        outcome += " is unusable too: ";
        outcome += reason;
        outcome += ')';
    }
    return outcome;
}

// Picks a name no earlier move used, so a second damaged file in the same second keeps the first.
fs::path AsideName(const fs::path& file) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string base = file.string() + ".corrupt-" + std::to_string(seconds);
    for (int attempt = 0;; ++attempt) {
        fs::path candidate = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        std::error_code error;
        if (!fs::exists(candidate, error) && !fs::exists(candidate.string() + "-wal", error) &&
            !fs::exists(candidate.string() + "-shm", error))
            return candidate;
    }
}

// The -wal and -shm files keep SQLite's naming so the moved set still opens together for a post-mortem.
bool MoveAside(const fs::path& file, const fs::path& target, std::string& reason) {
    std::error_code error;
    fs::rename(file, target, error);
    if (error) {
        reason = error.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = file.string() + suffix;
        if (!fs::exists(companion, error))
            continue;
        fs::rename(companion, target.string() + suffix, error);
        if (error)
            fs::remove(companion, error);
    }
    return true;
}

fs::path StoreFile() {
    return Application::PersistentDataPath() / kFileName;
}

// Sets exactly one error on every path that does not end with the file in use.
std::unique_ptr<Connection> OpenStore(const fs::path& file, std::string& error) {
    OpenFailure failure;
    if (auto connection = Connection::Open(file.string(), failure))
        return connection;

    std::string message;
    if (failure.damaged) {
        const fs::path target = AsideName(file);
        std::string moveReason;
        if (MoveAside(file, target, moveReason)) {
            OpenFailure fresh;
            auto connection = Connection::Open(file.string(), fresh);
            message = "PlayerPrefs: " + QuotedPath(file) + " is unusable (" + failure.reason +
                      "); moved it to " + QuotedPath(target);
            if (connection) {
                error = message +
                        StartAfterDamage(*connection, file.parent_path() / PlayerPrefs::BACKUP_FILE_NAME);
                return connection;
            }
            message += " but a fresh store cannot be opened (" + fresh.reason + ")";
        } else {
            message = "PlayerPrefs: " + QuotedPath(file) + " is unusable (" + failure.reason +
                      ") and cannot be moved aside (" + moveReason + ")";
        }
    } else {
        message = "PlayerPrefs: cannot open " + QuotedPath(file) + " (" + failure.reason + ")";
    }
    error = message + "; preferences are kept in memory for this run";
    OpenFailure ignored;
    return Connection::Open(":memory:", ignored);
}

// Read without the lock, by callers that only compare it.
std::atomic<uint64_t> removalVersion{0};

struct PrefsState {
    PrefsState() = default;
    PrefsState(const PrefsState&) = delete;
    PrefsState& operator=(const PrefsState&) = delete;
    ~PrefsState() {
        for (std::thread* thread : {&background, &idle})
            if (thread->joinable())
                thread->join();
    }

    // An open ahead whose thread has not begun it yet is done by the caller instead, which would otherwise
    // wait for that thread to be given a processor; the thread then ends without touching anything.
    void TakeOverOpenAhead(std::string& error) {
        if (!background.joinable() || aheadTaken.exchange(true))
            return;
        if (idle.joinable())
            idle.join();
        idle = std::move(background);
        connection = OpenStore(aheadFile, error);
    }

    // What OpenAhead or CloseAhead started ends here, before anything reads what it set; what an open found
    // goes to the caller, its error and its exception, as those of an open of the caller's own would.
    void FinishBackground(std::string& error) {
        if (!background.joinable())
            return;
        background.join();
        error = std::exchange(backgroundError, {});
        if (std::exception_ptr failure = std::exchange(backgroundFailure, nullptr))
            std::rethrow_exception(failure);
    }

    // Ends what runs in the background and takes the store out of use; the store itself goes to the caller.
    // Answers what a background open found.
    std::string StopUsing(std::unique_ptr<Connection>& store) {
        std::string error;
        try {
            FinishBackground(error);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        if (idle.joinable())
            idle.join();
        store = std::move(connection);
        opened = false;
        ++removalVersion;
        lastBackup.reset();
        return error;
    }

    std::mutex mutex;
    std::unique_ptr<Connection> connection;
    // Set even when opening failed, so a broken store logs once instead of on every call.
    bool opened = false;
    // Of the last try, whether it succeeded or not, so a failing copy is not retried at every call.
    std::optional<std::chrono::steady_clock::time_point> lastBackup;
    // Written by the background thread only, and read once it has ended.
    std::thread background;
    std::string backgroundError;
    std::exception_ptr backgroundFailure;
    // Whether the open ahead was begun, by its thread or by the first call; the file it opens.
    std::atomic<bool> aheadTaken{true};
    fs::path aheadFile;
    // An open ahead's thread that found its open taken over: joined once the store is closed.
    std::thread idle;
};

PrefsState& Prefs() {
    static PrefsState state;
    return state;
}

// Holds the lock and the connection for one call; null connection means nothing could be opened.
// Errors are logged after unlocking, so a log handler may itself use PlayerPrefs.
class Session {
public:
    Session() : _lock(Prefs().mutex) {
        auto& state = Prefs();
        state.TakeOverOpenAhead(_error);
        state.FinishBackground(_error);
        if (!state.opened) {
            state.opened = true;
            state.connection = OpenStore(StoreFile(), _error);
        }
        _connection = state.connection.get();
    }
    ~Session() {
        _lock.unlock();
        if (!_error.empty())
            LogError(_error);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Connection* operator->() const { return _connection; }
    explicit operator bool() const { return _connection != nullptr; }
    void Fail(std::string message) { _error = std::move(message); }
    // The store's file; empty when the store is kept in memory.
    fs::path File() const {
        const char* file = sqlite3_db_filename(_connection->Handle(), "main");
        return file != nullptr ? fs::path(file) : fs::path();
    }

private:
    std::unique_lock<std::mutex> _lock;
    Connection* _connection = nullptr;
    std::string _error;
};

// Runs a cached statement once and resets it, so no read transaction outlives the call.
class Step {
public:
    Step(Session& session, Statement statement) : _session(session), _statement(session->Get(statement)) {}
    ~Step() { sqlite3_reset(_statement); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    sqlite3_stmt* Get() const { return _statement; }

    // True when a row came back; failures are logged and read as "no row".
    bool Run(std::string_view key, const char* action) {
        const int code = sqlite3_step(_statement);
        if (code == SQLITE_ROW)
            return true;
        if (code != SQLITE_DONE)
            _session.Fail("PlayerPrefs: cannot " + std::string(action) + " \"" + std::string(key) +
                          "\": " + sqlite3_errmsg(_session->Handle()));
        return false;
    }

private:
    Session& _session;
    sqlite3_stmt* _statement;
};

// Steps the select for key; true when it holds a value of the wanted kind in the wanted storage class.
bool Lookup(Step& step, std::string_view key, ValueKind kind, std::initializer_list<int> storage) {
    BindText(step.Get(), 1, key);
    if (!step.Run(key, "read"))
        return false;
    if (sqlite3_column_int(step.Get(), 0) != static_cast<int>(kind))
        return false;
    const int type = sqlite3_column_type(step.Get(), 1);
    for (int accepted : storage)
        if (type == accepted)
            return true;
    return false;
}

template <typename BindValue>
void Store(std::string_view key, ValueKind kind, BindValue bindValue) {
    Session session;
    if (!session)
        return;
    Step step(session, Statement::Upsert);
    BindText(step.Get(), 1, key);
    sqlite3_bind_int(step.Get(), 2, static_cast<int>(kind));
    bindValue(step.Get(), 3);
    step.Run(key, "write");
}

} // namespace

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    Session session;
    if (!session)
        return defaultValue;
    Step step(session, Statement::Select);
    if (!Lookup(step, key, ValueKind::Int, {SQLITE_INTEGER}))
        return defaultValue;
    const sqlite3_int64 value = sqlite3_column_int64(step.Get(), 1);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return defaultValue;
    return static_cast<int32_t>(value);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Store(key, ValueKind::Int,
          [value](sqlite3_stmt* statement, int index) { sqlite3_bind_int(statement, index, value); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    Session session;
    if (!session)
        return defaultValue;
    Step step(session, Statement::Select);
    if (!Lookup(step, key, ValueKind::Float, {SQLITE_FLOAT, SQLITE_NULL}))
        return defaultValue;
    if (sqlite3_column_type(step.Get(), 1) == SQLITE_NULL)
        return std::numeric_limits<float>::quiet_NaN();
    return NarrowToFloat(sqlite3_column_double(step.Get(), 1));
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store(key, ValueKind::Float, [value](sqlite3_stmt* statement, int index) {
        sqlite3_bind_double(statement, index, static_cast<double>(value));
    });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    Session session;
    if (!session)
        return std::string(defaultValue);
    Step step(session, Statement::Select);
    if (!Lookup(step, key, ValueKind::String, {SQLITE_TEXT}))
        return std::string(defaultValue);
    return ColumnText(step.Get(), 1);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store(key, ValueKind::String,
          [value](sqlite3_stmt* statement, int index) { BindText(statement, index, value); });
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Session session;
    if (!session)
        return false;
    Step step(session, Statement::Exists);
    BindText(step.Get(), 1, key);
    return step.Run(key, "read");
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Session session;
    if (!session)
        return;
    Step step(session, Statement::Delete);
    BindText(step.Get(), 1, key);
    step.Run(key, "delete");
    ++removalVersion;
}

void PlayerPrefs::DeleteAll() {
    Session session;
    if (!session)
        return;
    Step step(session, Statement::DeleteAll);
    step.Run("*", "delete");
    ++removalVersion;
}

uint64_t PlayerPrefs::RemovalVersion() {
    return removalVersion;
}

bool PlayerPrefs::KeepBackup(std::chrono::steady_clock::time_point now) {
    Session session;
    // A store in memory holds this run's values only: its copy would replace the good one.
    if (!session || session.File().empty())
        return false;
    auto& lastBackup = Prefs().lastBackup;
    if (lastBackup && now - *lastBackup < BACKUP_INTERVAL)
        return false;
    lastBackup = now;
    const fs::path backup = session.File().parent_path() / BACKUP_FILE_NAME;
    if (const std::string reason = WriteBackup(session->Handle(), backup); !reason.empty()) {
        std::string message = "PlayerPrefs: cannot keep a copy in ";
        message += QuotedPath(backup);
        message += ": ";
        message += reason;
        session.Fail(std::move(message));
        return false;
    }
    return true;
}

void PlayerPrefs::OpenAhead() {
    if constexpr (!PlatformTraits::HAS_THREADS)
        return;
    auto& state = Prefs();
    std::lock_guard lock(state.mutex);
    if (state.opened)
        return;
    // Not open, so what may still run is a close, which finds nothing to report.
    std::string none;
    state.FinishBackground(none);
    state.opened = true;
    state.aheadFile = StoreFile();
    state.aheadTaken = false;
    state.background = std::thread([&state, file = state.aheadFile] {
        if (state.aheadTaken.exchange(true))
            return;
        try {
            state.connection = OpenStore(file, state.backgroundError);
        } catch (...) {
            state.backgroundFailure = std::current_exception();
        }
    });
}

void PlayerPrefs::CloseAhead() {
    if constexpr (!PlatformTraits::HAS_THREADS)
        return Close();
    auto& state = Prefs();
    std::string error;
    {
        std::lock_guard lock(state.mutex);
        std::unique_ptr<Connection> store;
        error = state.StopUsing(store);
        if (store)
            state.background = std::thread([store = std::move(store)]() mutable { store.reset(); });
    }
    if (!error.empty())
        LogError(error);
}

void PlayerPrefs::Close() {
    auto& state = Prefs();
    std::string error;
    {
        std::lock_guard lock(state.mutex);
        std::unique_ptr<Connection> store;
        error = state.StopUsing(store);
    }
    if (!error.empty())
        LogError(error);
}

} // namespace Engine
