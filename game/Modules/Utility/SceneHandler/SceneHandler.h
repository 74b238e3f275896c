#pragma once

#include "Modules/Utility/SceneHandler/SceneType.h"
#include "engine/Core/Event.h"

#include <any>
#include <map>
#include <string>

namespace Modules::Utility::SceneHandler {

// The only way the game changes scenes: by type, with notifications before leaving and after loading,
// and a dictionary of parameters carried from the request to the loaded scene.
class SceneHandler {
public:
    // Start-up hook: listens to the engine's scene loads, the first scene's included.
    static void Init();
    // Leaves the current scene now (unload notification) and asks the engine for type's scene after this
    // frame.
    static void LoadScene(SceneType type);
    static SceneType GetCurrentScene() { return _currentSceneType; }
    static SceneType GetPreviousScene() { return _previousSceneType; }

    // Adds or replaces a parameter for the next scene change.
    static void SetSceneLoadParameter(const std::string& key, std::any value);
    // A parameter handed to the current scene: absent gives defaultValue, a stored empty value an empty T,
    // and a value of another type throws std::bad_any_cast.
    template <typename T>
    static T GetSceneLoadParameter(const std::string& key, T defaultValue) {
        auto it = _sceneLoadParametersForCurrentScene.find(key);
        if (it == _sceneLoadParametersForCurrentScene.end())
            return defaultValue;
        if (!it->second.has_value())
            return T{};
        return std::any_cast<T>(it->second);
    }

    static Engine::Event<SceneType>& OnSceneUnload() { return _onSceneUnload; }
    static Engine::Event<SceneType>& OnSceneLoad() { return _onSceneLoad; }

    static void Reset();

private:
    static void OnEngineSceneLoaded(const std::string& sceneName);

    static inline SceneType _currentSceneType = SceneType::None;
    static inline SceneType _previousSceneType = SceneType::None;
    static inline Engine::Event<SceneType> _onSceneUnload;
    static inline Engine::Event<SceneType> _onSceneLoad;
    static inline std::map<std::string, std::any> _sceneLoadParametersForNextScene;
    static inline std::map<std::string, std::any> _sceneLoadParametersForCurrentScene;
    static inline bool _anySceneLoadedBefore = false;
    static inline Engine::ListenerId _engineListener;
};

} // namespace Modules::Utility::SceneHandler
