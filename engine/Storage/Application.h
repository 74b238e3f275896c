#pragma once

#include <filesystem>

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

// "Linux", "Android" or "iOS".
const char* ToString(RuntimePlatform platform);

// Process-wide facts about where the game runs and where it may write.
class Application {
public:
    // The override, else $XDG_DATA_HOME/waterbloom, else $HOME/.local/share/waterbloom; created on first use.
    static std::filesystem::path PersistentDataPath();
    // The --data-dir override; takes effect on the next PersistentDataPath call.
    static void SetPersistentDataPath(std::filesystem::path path);

    // Where authoring tools write: the source game/ folder unless overridden.
    static std::filesystem::path ProjectPath();
    static void SetProjectPath(std::filesystem::path path);

    // True while the game runs; an editor session turns it off.
    static bool IsPlaying();
    static void SetIsPlaying(bool playing);

    static RuntimePlatform Platform();
    static const char* PlatformName();

    // Back to the process-start state: no overrides, playing, data path resolved again on next use.
    static void Reset();
};

} // namespace Engine
