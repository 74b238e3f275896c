/*
 * Keeps the process-wide answers to where the game may write, where the project lies, whether it
 * is playing and which platform it was built for. The paths live in one shared state behind a
 * mutex and are returned as copies, so no caller holds a reference into it after the lock is
 * released. The data path is worked out on first request and then kept until an override or Reset
 * clears it.
 */
#include "engine/Storage/Application.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct ApplicationState {
    std::mutex mutex;
    std::optional<fs::path> dataPathOverride;
    // Resolved once so every module agrees on one folder even if the environment changes later.
    std::optional<fs::path> dataPath;
    std::optional<fs::path> projectPath;
    // Atomic, so IsPlaying can read it without taking the mutex.
    std::atomic<bool> playing = true;
};

ApplicationState& AppState() {
    // Built on first call, and C++ makes that safe across threads, so other static initialisers
    // may use it too.
    static ApplicationState state;
    return state;
}

std::optional<fs::path> EnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset; otherwise HOME="" would produce a relative path.
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return fs::path(value);
}

fs::path DefaultDataPath() {
    // The XDG base directory rules say a relative value is to be ignored.
    if (auto xdg = EnvironmentPath("XDG_DATA_HOME"); xdg && xdg->is_absolute())
        return *xdg / "waterbloom";
    if (auto home = EnvironmentPath("HOME"))
        return *home / ".local" / "share" / "waterbloom";
    std::error_code error;
    // The error_code form does not throw; on failure it returns an empty path, leaving the
    // relative folder "waterbloom".
    return fs::temp_directory_path(error) / "waterbloom";
}

} // namespace

const char* ToString(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::LinuxPlayer:
        return "Linux";
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::IPhonePlayer:
        return "iOS";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

fs::path Application::PersistentDataPath() {
    auto& state = AppState();
    std::lock_guard lock(state.mutex);
    if (!state.dataPath) {
        fs::path path = state.dataPathOverride ? *state.dataPathOverride : DefaultDataPath();
        // A folder that cannot be made is reported by whoever opens a file in it, with the real reason.
        std::error_code error;
        fs::create_directories(path, error);
        // Kept even when the folder could not be made, so later calls return the same path without
        // trying again.
        state.dataPath = std::move(path);
    }
    return *state.dataPath;
}

void Application::SetPersistentDataPath(fs::path path) {
    auto& state = AppState();
    std::lock_guard lock(state.mutex);
    state.dataPathOverride = std::move(path);
    // Without this an already resolved path would hide the new override.
    state.dataPath.reset();
}

fs::path Application::ProjectPath() {
    auto& state = AppState();
    std::lock_guard lock(state.mutex);
    // The fallback is a path fixed at build time by a macro.
    return state.projectPath ? *state.projectPath : fs::path(WATERBLOOM_SOURCE_GAME_DIR);
}

void Application::SetProjectPath(fs::path path) {
    auto& state = AppState();
    std::lock_guard lock(state.mutex);
    state.projectPath = std::move(path);
}

bool Application::IsPlaying() {
    return AppState().playing.load();
}
void Application::SetIsPlaying(bool playing) {
    AppState().playing.store(playing);
}

// Decided at compile time; a target that is neither Android nor Apple counts as Linux.
RuntimePlatform Application::Platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::IPhonePlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

const char* Application::PlatformName() {
    return ToString(Platform());
}

void Application::Reset() {
    auto& state = AppState();
    std::lock_guard lock(state.mutex);
    state.dataPathOverride.reset();
    state.dataPath.reset();
    state.projectPath.reset();
    state.playing.store(true);
}

} // namespace Engine
