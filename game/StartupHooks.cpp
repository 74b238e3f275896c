#include "StartupHooks.h"

#include "Modules/Utility/SceneHandler/SceneHandler.h"

namespace Game {

Engine::StartupHooks GetStartupHooks() {
    Engine::StartupHooks hooks;
    hooks.beforeFirstScene = {
        &Modules::Utility::SceneHandler::SceneHandler::Init,
    };
    hooks.afterFirstScene = {};
    return hooks;
}

} // namespace Game
