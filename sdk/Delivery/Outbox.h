#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace Sdk {

// The events a client has taken and its service has not yet accepted, in an SQLite file of their own, so
// that neither a lost network nor a killed process loses one. An event leaves only through Remove, which a
// client calls once the service has answered for it. Safe from any thread.
class Outbox {
public:
    struct Entry {
        int64_t id = 0;
        std::string body;
    };

    // Opens or creates the file; a file that cannot be opened leaves the outbox closed (logged), and then
    // every Add is refused and nothing is kept.
    Outbox(const std::filesystem::path& file, size_t limit);
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    bool IsOpen() const { return _db != nullptr; }
    // Keeps the event; above the limit the oldest are dropped, counted, and the first drop is warned of.
    bool Add(std::string_view body);
    // The oldest entries, at most count of them, oldest first.
    std::vector<Entry> Oldest(size_t count) const;
    void Remove(const std::vector<int64_t>& ids);
    size_t Size() const;
    // Dropped over the limit since the file was created.
    uint64_t DroppedCount() const;

    // Small values the client keeps beside its events (a session count, an install id).
    std::optional<std::string> Value(std::string_view key) const;
    void SetValue(std::string_view key, std::string_view value);

private:
    bool Execute(const char* sql) const;
    void DropOverLimit();
    void LogFailure(const char* what) const;
    size_t CountRows() const;

    mutable std::mutex _mutex;
    sqlite3* _db = nullptr;
    std::filesystem::path _file;
    size_t _limit;
    // Kept beside the file, so a client asking every frame whether there is work costs no query.
    size_t _size = 0;
    bool _warnedOfDrop = false;
};

} // namespace Sdk
