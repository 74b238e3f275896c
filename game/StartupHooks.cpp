#include "StartupHooks.h"

#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "Modules/Utility/SceneHandler/SceneHandler.h"
#include "YarvLogHandler.h"

namespace Game {

Engine::StartupHooks GetStartupHooks() {
    Engine::StartupHooks hooks;
    hooks.beforeFirstScene = {
        &Modules::Utility::SceneHandler::SceneHandler::Init,
        &YarvLogHandler::Init,
        &Modules::Analytics::Core::Analytics::InitInternal,
        &Modules::Utility::LevelSystem::LevelHelper::RegisterToGameEventHub,
    };
    hooks.afterFirstScene = {};
    return hooks;
}

} // namespace Game
