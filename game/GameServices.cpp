/*
 * Resets the game's static state in one fixed sequence, so that one test does not see what another
 * left behind. Work still in flight ends first, then the engine takes down its objects, then the
 * framework modules go, and the SDK wrappers come last. A new service with static state needs a
 * line here, placed after whatever may still call it while being torn down.
 */
#include "GameServices.h"

#include "Modules/Analytics/AnalyticsManager/AnalyticsManager.h"
#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEHelper.h"
#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/Analytics/Core/AnalyticsJournal.h"
#include "Modules/Analytics/GameAnalytics/GameAnalyticsPlatform.h"
#include "Modules/Audio/AudioManager/AudioManager.h"
#include "Modules/UI/ScreenManager/ScreenManager.h"
#include "Modules/Utility/ABTestSystem/ABHelper.h"
#include "Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "Modules/Utility/GridSystem/YarvGrid.h"
#include "Modules/Utility/InputController/InputControllerBase.h"
#include "Modules/Utility/InventorySystem/InventoryHelper.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "Modules/Utility/SceneHandler/SceneHandler.h"
#include "Modules/Utility/VersionHelper/VersionHelper.h"
#include "Modules/Utility/YarvID/YarvIdHelper.h"
#include "Utility/DateTimeUtils/DateTimeUtils.h"
#include "Utils/InventorySystem/TimerHelper.h"
#include "YarvLogHandler.h"
#include "engine/Core/Frame.h"
#include "sdk/Attribution/AttributionSdk.h"
#include "sdk/Firebase/FirebaseAnalytics.h"
#include "sdk/Firebase/FirebaseApp.h"
#include "sdk/GameAnalytics/GameAnalyticsSdk.h"
#include "sdk/Haptics/HapticsSdk.h"

namespace Game {

void ResetAllServices() {
    // Dependency checks still running end first: their continuations log and reach the analytics platforms.
    Sdk::Firebase::FirebaseApp::Reset();
    // Then the engine: objects' OnDestroy may still reach the services.
    Engine::ResetAll();
    Modules::Utility::SceneHandler::SceneHandler::Reset();
    Modules::UI::ScreenManager::ScreenManager::Reset();
    Modules::Audio::AudioManager::AudioManager::Reset();
    Modules::Utility::InputController::InputControllerBase::Reset();
    // Must stay below the Firebase app's reset, whose ending continuations still write to the log.
    // The analytics resets below depend on that same order.
    YarvLogHandler::Reset();
    Modules::Utility::YarvID::YarvIdHelper::Reset();
    Modules::Analytics::Core::Analytics::Reset();
    Modules::Analytics::Core::AnalyticsJournal::Reset();
    Modules::Analytics::GameAnalytics::GameAnalyticsPlatform::Reset();
    Modules::Analytics::AnalyticsManager::AnalyticsManager::Reset();
    Modules::Analytics::AnalyticsManager::FTUE::AnalyticsFTUEHelper::Reset();
    // Components unregister from the hub in OnDestroy, as MechanicTutorial does, so the hub has to
    // outlast the engine's reset. Cleared earlier, it would receive those calls after its own
    // reset.
    Modules::Utility::GameEventHub::GameEventHubHelper::Reset();
    Modules::Utility::LevelSystem::LevelHelper::Reset();
    Modules::Utility::ABTestSystem::ABHelper::Reset();
    Modules::Utility::InventorySystem::InventoryHelper::Reset();
    Utils::InventorySystem::TimerHelper::Reset();
    Modules::Utility::VersionHelper::VersionHelper::Reset();
    Modules::Utility::GridSystem::YarvGrid::Reset();
    Utility::DateTimeUtils::DateTimeUtils::Reset();
    // The SDK wrappers follow the modules above, so the analytics manager and platforms are
    // already reset when these go.
    Sdk::Attribution::AttributionSdk::Reset();
    Sdk::Haptics::HapticsSdk::Reset();
    // Separate from the Firebase app's reset at the top: that one has to come first to end the
    // dependency checks, while this one can wait until the analytics modules are done.
    Sdk::Firebase::FirebaseAnalytics::Reset();
    Sdk::GameAnalytics::GameAnalyticsSdk::Reset();
}

} // namespace Game
