/*
 * Gathers the start-up functions of separate modules into one Engine::StartupHooks value with two
 * lists, one for before the first scene and one for after it. Nothing runs here: the entries are
 * addresses of static functions, and the caller gets both lists by value. A module joins by adding
 * its function to one of the lists, and its place there matters where a note beside an entry says
 * so.
 */
#include "StartupHooks.h"

#include "GameDebugOptions.h"
#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/Analytics/Firebase/FirebaseAnalyticsPlatform.h"
#include "Modules/Analytics/GameAnalytics/GameAnalyticsPlatform.h"
#include "Modules/Audio/AudioManager/AudioManager.h"
#include "Modules/UI/ScreenManager/ScreenManager.h"
#include "Modules/Utility/ABTestSystem/ABHelper.h"
#include "Modules/Utility/InventorySystem/InventoryHelper.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "Modules/Utility/SceneHandler/SceneHandler.h"
#include "Modules/Utility/VersionHelper/VersionHelper.h"
#include "Utils/InventorySystem/TimerHelper.h"
#include "YarvLogHandler.h"

namespace Game {

Engine::StartupHooks GetStartupHooks() {
    Engine::StartupHooks hooks;
    hooks.beforeFirstScene = {
        &Modules::Utility::SceneHandler::SceneHandler::Init,
        &YarvLogHandler::Init,
        // The queued platform registers first, so every fan-out reaches it before the category one.
        &Modules::Analytics::Firebase::FirebaseAnalyticsPlatform::AddSelf,
        &Modules::Analytics::GameAnalytics::GameAnalyticsPlatform::AddSelf,
        &Modules::Analytics::Core::Analytics::InitInternal,
        &Modules::Utility::LevelSystem::LevelHelper::RegisterToGameEventHub,
        &Modules::Utility::ABTestSystem::ABHelper::Init,
        &Modules::Utility::InventorySystem::InventoryHelper::Init,
        &Modules::UI::ScreenManager::ScreenManager::Init,
        &Modules::Audio::AudioManager::AudioManager::Init,
        &GameDebugOptions::Register,
        // Decides this launch's status before it stores the version, so the A/B hook may run either side.
        &Modules::Utility::VersionHelper::VersionHelper::CheckVersion,
    };
    // TimerHelper::Init makes an object from a template and marks it to survive scene loads; its
    // ticks then call InventoryHelper, whose own Init is in the list above.
    hooks.afterFirstScene = {
        &Utils::InventorySystem::TimerHelper::Init,
    };
    return hooks;
}

} // namespace Game
