/*
 * Runs scene changes by type and tells listeners about them. LoadScene records the new type,
 * announces the unload, hands over the parameters and requests the scene; the engine's loaded
 * event then arrives at OnEngineSceneLoaded, which announces the load. That second half needs Init
 * to have subscribed first.
 */
#include "Modules/Utility/SceneHandler/SceneHandler.h"

#include "engine/Core/SceneManager.h"

namespace Modules::Utility::SceneHandler {

void SceneHandler::Init() {
    // A second Init would otherwise subscribe again and announce each load twice.
    if (_engineListener)
        return;
    _engineListener = Engine::SceneManager::SceneLoaded().Subscribe(
        [](Engine::Scene& scene) { OnEngineSceneLoaded(scene.GetName()); });
}

void SceneHandler::LoadScene(SceneType type) {
    _previousSceneType = _currentSceneType;
    _currentSceneType = type;
    // Listeners already see the new type as current, but the parameters have not moved yet: they
    // can still read the old scene's and add some for the next.
    _onSceneUnload.Invoke(_previousSceneType);
    _sceneLoadParametersForCurrentScene = std::move(_sceneLoadParametersForNextScene);
    // A moved-from map has unspecified contents, so it is emptied explicitly to keep old
    // parameters out of the following change.
    _sceneLoadParametersForNextScene = {};
    Engine::SceneManager::LoadScene(Engine::EnumToString(type));
}

void SceneHandler::SetSceneLoadParameter(const std::string& key, std::any value) {
    _sceneLoadParametersForNextScene[key] = std::move(value);
}

void SceneHandler::OnEngineSceneLoaded(const std::string& sceneName) {
    // Only the first scene is named by the engine; later loads are the ones LoadScene recorded.
    if (!_anySceneLoadedBefore) {
        _anySceneLoadedBefore = true;
        // A first scene whose name matches no SceneType counts as None.
        _currentSceneType = Engine::EnumFromString<SceneType>(sceneName).value_or(SceneType::None);
    }
    _onSceneLoad.Invoke(_currentSceneType);
}

void SceneHandler::Reset() {
    if (_engineListener)
        Engine::SceneManager::SceneLoaded().Unsubscribe(_engineListener);
    // Clearing the id lets a later Init subscribe again.
    _engineListener = {};
    _currentSceneType = _previousSceneType = SceneType::None;
    _onSceneUnload.Clear();
    _onSceneLoad.Clear();
    _sceneLoadParametersForNextScene.clear();
    _sceneLoadParametersForCurrentScene.clear();
    _anySceneLoadedBefore = false;
}

} // namespace Modules::Utility::SceneHandler
