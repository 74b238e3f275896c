/*
 * Runs the two hook lists on either side of the first scene load, guarding each hook by itself.
 */
#include "engine/Core/Boot.h"

#include "engine/Core/Guard.h"
#include "engine/Core/SceneManager.h"

namespace Engine {

void Boot(const StartupHooks& hooks, const std::string& firstScene) {
    for (const auto& hook : hooks.beforeFirstScene)
        Guarded(hook);
    SceneManager::LoadSceneNow(firstScene);
    for (const auto& hook : hooks.afterFirstScene)
        Guarded(hook);
}

} // namespace Engine
