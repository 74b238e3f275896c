#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Device preferences in prefs.sqlite under the persistent data folder, opened on first use.
// Every write commits on its own, so an acknowledged write survives a killed process.
// A key holds one type; asking for it as another type gives the default. Keys are case-sensitive.
class PlayerPrefs {
public:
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
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Closes the store; the next call opens it again in the then-current persistent data folder.
    static void Close();
};

} // namespace Engine
