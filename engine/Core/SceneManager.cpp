#include "engine/Core/SceneManager.h"

#include "engine/Core/Guard.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Time.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

void SceneManager::RegisterScene(std::string name, Builder builder) {
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const Entry& e) { return e.name == name; });
    if (it != _scenes.end())
        it->builder = std::move(builder);
    else
        _scenes.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::HasScene(const std::string& name) {
    return std::any_of(_scenes.begin(), _scenes.end(), [&](const Entry& e) { return e.name == name; });
}

const SceneManager::Entry& SceneManager::Find(const std::string& name) {
    for (const auto& entry : _scenes)
        if (entry.name == name)
            return entry;
    throw std::runtime_error("Scene '" + name + "' couldn't be loaded because it has not been registered");
}

void SceneManager::LoadScene(const std::string& name) {
    Find(name);
    _pending = name;
}

void SceneManager::LoadSceneNow(const std::string& name) {
    const Builder builder = Find(name).builder; // a copy: the builder may register scenes itself
    _pending.clear();
    Guarded([&] { _sceneUnloading.Invoke(Lifecycle::ActiveScene()); });
    // The clock restarts once the old scene is gone and before the new one builds, so what the new
    // scene's objects read on creation is already its own time.
    Lifecycle::ReplaceActiveScene(name, [&] {
        Time::OnSceneLoaded();
        Guarded(builder);
    });
    Guarded([&] { _sceneLoaded.Invoke(Lifecycle::ActiveScene()); });
}

Scene& SceneManager::GetActiveScene() {
    return Lifecycle::ActiveScene();
}

void SceneManager::PerformPendingLoad() {
    if (_pending.empty())
        return;
    const std::string name = _pending;
    LoadSceneNow(name);
}

void SceneManager::Reset() {
    _scenes.clear();
    _pending.clear();
    _sceneLoaded.Clear();
    _sceneUnloading.Clear();
}

} // namespace Engine
