#pragma once

#include "engine/Core/Event.h"
#include "engine/Core/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

// Scenes are C++ builders registered by name. A load asked for during a frame happens after it.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(const std::string& name);
    // Asks for a switch at the end of this frame; an unknown name is an error here, at the request.
    static void LoadScene(const std::string& name);
    // Switches at once; for the first scene at start-up and for tests.
    static void LoadSceneNow(const std::string& name);
    static Scene& GetActiveScene();
    static bool IsLoadPending() { return !_pending.empty(); }

    // The frame's last step.
    static void PerformPendingLoad();

    // Raised after the new scene's objects are built and awake, also for the first scene.
    static Event<Scene&>& SceneLoaded() { return _sceneLoaded; }
    // Raised while the old scene still stands, before its objects are destroyed.
    static Event<Scene&>& SceneUnloading() { return _sceneUnloading; }

    static void Reset();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    static const Entry& Find(const std::string& name);

    static inline std::vector<Entry> _scenes;
    static inline std::string _pending;
    static inline Event<Scene&> _sceneLoaded;
    static inline Event<Scene&> _sceneUnloading;
};

} // namespace Engine
