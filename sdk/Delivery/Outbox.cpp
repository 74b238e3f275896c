/*
 * Stores events as rows of an SQLite table, and small named values in a second table. Public
 * methods that touch the database or the cached size take the mutex, while the private helpers
 * expect it to be held already, because it is not recursive. The cached _size follows the row
 * count: Add raises it, and dropping or removing counts the rows again. With a closed database,
 * reads come back empty and writes do nothing.
 */
#include "sdk/Delivery/Outbox.h"

#include "engine/Core/Log.h"

#include <sqlite3.h>

#include <memory>

namespace Sdk {
namespace {

// Shares the meta table with the client's own values, so no client may pass this key to SetValue:
// DroppedCount parses the value as a number.
constexpr const char* DROPPED_KEY = "dropped";

// AUTOINCREMENT never reuses an id, so id order is age order and a late Remove cannot hit a newer
// event.
constexpr const char* SETUP_SQL =
    "PRAGMA journal_mode=WAL;"
    // A killed process keeps every committed event under WAL at this level; only a power loss may not.
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Failed SQL yields a null statement. SQLite answers a step on it with an error code, so callers
// see it as an ordinary failure.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement);
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its byte count, since fetching may convert the value and change
    // its size.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : "";
}

} // namespace

Outbox::Outbox(const std::filesystem::path& file, size_t limit) : _file(file), _limit(limit) {
    // An error here needs no handling of its own: without the folder the open below fails and is
    // logged.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    // NOMUTEX turns off SQLite's own locking of the connection, so _mutex must guard every use of
    // it.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &_db, flags, nullptr) != SQLITE_OK ||
        sqlite3_exec(_db, SETUP_SQL, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Logged before closing, because the error text is read from the connection. A failed open
        // can still leave a handle that has to be closed.
        LogFailure("cannot open");
        sqlite3_close(_db);
        _db = nullptr;
    }
    _size = _db ? CountRows() : 0;
}

size_t Outbox::CountRows() const {
    Statement count = Prepare(_db, "SELECT count(*) FROM events");
    return sqlite3_step(count.get()) == SQLITE_ROW ? static_cast<size_t>(sqlite3_column_int64(count.get(), 0))
                                                   : 0;
}

Outbox::~Outbox() {
    sqlite3_close(_db);
}

// Call it right after the failing step, as a later SQLite call may replace the error text.
void Outbox::LogFailure(const char* what) const {
    std::string message = "[analytics] outbox ";
    message += what;
    message += ' ';
    message += _file.string();
    if (_db) {
        message += ": ";
        message += sqlite3_errmsg(_db);
    }
    Engine::LogError(message);
}

bool Outbox::Execute(const char* sql) const {
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Outbox::Add(std::string_view body) {
    std::lock_guard lock(_mutex);
    if (!_db)
        return false;
    Statement insert = Prepare(_db, "INSERT INTO events (body) VALUES (?)");
    BindText(insert.get(), 1, body);
    if (sqlite3_step(insert.get()) != SQLITE_DONE) {
        LogFailure("cannot keep an event in");
        return false;
    }
    ++_size;
    DropOverLimit();
    return true;
}

void Outbox::DropOverLimit() {
    if (_size <= _limit)
        return;
    // Can exceed one when a file is reopened with a lower limit: 1002 stored rows and a limit of
    // 1000 give 1003 after an Add, so the 3 lowest ids go.
    const auto excess = static_cast<int64_t>(_size - _limit);
    Statement drop =
        Prepare(_db, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?)");
    sqlite3_bind_int64(drop.get(), 1, excess);
    // The column holds text, hence the cast: a stored "5" with 3 more dropped becomes "8".
    Statement counted = Prepare(_db, "INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE "
                                     "SET value = CAST(value AS INTEGER) + excluded.value");
    BindText(counted.get(), 1, DROPPED_KEY);
    sqlite3_bind_int64(counted.get(), 2, excess);
    // One transaction, so events are never deleted without being counted, nor counted without
    // being deleted.
    Execute("BEGIN");
    const bool dropped =
        sqlite3_step(drop.get()) == SQLITE_DONE && sqlite3_step(counted.get()) == SQLITE_DONE;
    Execute(dropped ? "COMMIT" : "ROLLBACK");
    _size = CountRows();
    if (dropped && !_warnedOfDrop) {
        _warnedOfDrop = true;
        Engine::LogWarning("[analytics] outbox " + _file.filename().string() + " is full (" +
                           std::to_string(_limit) + " events): the oldest are dropped from now on");
    }
}

// Returns copies and leaves the rows in place, so repeated calls give the same entries until they
// are removed or dropped.
std::vector<Outbox::Entry> Outbox::Oldest(size_t count) const {
    std::lock_guard lock(_mutex);
    std::vector<Entry> entries;
    if (!_db)
        return entries;
    Statement select = Prepare(_db, "SELECT id, body FROM events ORDER BY id LIMIT ?");
    sqlite3_bind_int64(select.get(), 1, static_cast<int64_t>(count));
    while (sqlite3_step(select.get()) == SQLITE_ROW)
        entries.push_back({sqlite3_column_int64(select.get(), 0), ColumnText(select.get(), 1)});
    return entries;
}

void Outbox::Remove(const std::vector<int64_t>& ids) {
    std::lock_guard lock(_mutex);
    if (!_db || ids.empty())
        return;
    Statement remove = Prepare(_db, "DELETE FROM events WHERE id = ?");
    Execute("BEGIN");
    for (int64_t id : ids) {
        sqlite3_bind_int64(remove.get(), 1, id);
        sqlite3_step(remove.get());
        // A stepped statement must be reset before the next id can be bound to it.
        sqlite3_reset(remove.get());
    }
    if (!Execute("COMMIT"))
        LogFailure("cannot remove sent events from");
    // Counted again rather than reduced by ids.size(), because an entry may have been dropped over
    // the limit while its request was under way.
    _size = CountRows();
}

size_t Outbox::Size() const {
    std::lock_guard lock(_mutex);
    return _size;
}

uint64_t Outbox::DroppedCount() const {
    // Takes no lock here, since Value locks the mutex itself and a second lock on this thread
    // would deadlock.
    const std::optional<std::string> dropped = Value(DROPPED_KEY);
    return dropped ? std::stoull(*dropped) : 0;
}

std::optional<std::string> Outbox::Value(std::string_view key) const {
    std::lock_guard lock(_mutex);
    if (!_db)
        return std::nullopt;
    Statement select = Prepare(_db, "SELECT value FROM meta WHERE key = ?");
    BindText(select.get(), 1, key);
    if (sqlite3_step(select.get()) != SQLITE_ROW)
        return std::nullopt;
    return ColumnText(select.get(), 0);
}

void Outbox::SetValue(std::string_view key, std::string_view value) {
    std::lock_guard lock(_mutex);
    if (!_db)
        return;
    Statement upsert = Prepare(_db, "INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE "
                                    "SET value = excluded.value");
    BindText(upsert.get(), 1, key);
    BindText(upsert.get(), 2, value);
    if (sqlite3_step(upsert.get()) != SQLITE_DONE)
        LogFailure("cannot keep a value in");
}

} // namespace Sdk
