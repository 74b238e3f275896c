#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Device preferences in prefs.sqlite under the persistent data folder, opened on first use.
// Every write commits on its own, so an acknowledged write survives a killed process.
// A key holds one type; asking for it as another type gives the default. Keys are case-sensitive.
// A store found damaged is moved aside and the last good copy (KeepBackup) put in its place when that copy
// is sound; otherwise a fresh store starts. Either way one error line says what happened.
class PlayerPrefs {
public:
    static constexpr const char* BACKUP_FILE_NAME = "prefs.sqlite.backup";
    // At most one copy in this span, so a game that calls at every stage's end does not write it each time.
    static constexpr std::chrono::seconds BACKUP_INTERVAL{60};

    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static int32_t GetInt(std::string_view key) { return GetInt(key, 0); }
    static void SetInt(std::string_view key, int32_t value);

    static float GetFloat(std::string_view key, float defaultValue);
    static float GetFloat(std::string_view key) { return GetFloat(key, 0.0f); }
    static void SetFloat(std::string_view key, float value);

    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static std::string GetString(std::string_view key) { return GetString(key, {}); }
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    // Moves on whenever a key may have gone: one deleted, all deleted, or the store closed (the next open
    // may find another store). A key found while the version holds is still there, so a caller may keep
    // the answer instead of asking again.
    static uint64_t RemovalVersion();
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Copies the open store to BACKUP_FILE_NAME beside it, unless a copy was taken less than
    // BACKUP_INTERVAL before now or the store is only in memory. The copy is written under another name
    // and renamed into place, so a killed process never leaves a torn one. True when a copy was written;
    // a failure is logged.
    static bool KeepBackup(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

    // Opens the store on a thread of its own while the caller goes on; the first call waits for it, or opens
    // the store itself when that thread has not begun yet, and reports what the open found, as an open of
    // its own would. Nothing where there are no threads, or when the store is open already.
    static void OpenAhead();

    // Closes the store; the next call opens it again in the then-current persistent data folder, and the
    // next KeepBackup copies at once.
    static void Close();
    // Close, with the store's last flush to disk on a thread of its own, so the caller's own writes go on
    // beside it; the next call, and the end of the process, wait for it.
    static void CloseAhead();
};

} // namespace Engine
