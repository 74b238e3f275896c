#include "GameServices.h"

#include "Modules/Analytics/AnalyticsManager/AnalyticsManager.h"
#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEHelper.h"
#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "Modules/Utility/InputController/InputControllerBase.h"
#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "Modules/Utility/SceneHandler/SceneHandler.h"
#include "Modules/Utility/VersionHelper/VersionHelper.h"
#include "Modules/Utility/YarvID/YarvIdHelper.h"
#include "Utility/DateTimeUtils/DateTimeUtils.h"
#include "YarvLogHandler.h"
#include "engine/Core/Frame.h"
#include "sdk/Attribution/AttributionSdk.h"

namespace Game {

void ResetAllServices() {
    // The engine first: objects' OnDestroy may still reach the services.
    Engine::ResetAll();
    Modules::Utility::SceneHandler::SceneHandler::Reset();
    Modules::Utility::InputController::InputControllerBase::Reset();
    YarvLogHandler::Reset();
    Modules::Utility::YarvID::YarvIdHelper::Reset();
    Modules::Analytics::Core::Analytics::Reset();
    Modules::Analytics::AnalyticsManager::AnalyticsManager::Reset();
    Modules::Analytics::AnalyticsManager::FTUE::AnalyticsFTUEHelper::Reset();
    Modules::Utility::GameEventHub::GameEventHubHelper::Reset();
    Modules::Utility::LevelSystem::LevelHelper::Reset();
    Modules::Utility::VersionHelper::VersionHelper::Reset();
    Utility::DateTimeUtils::DateTimeUtils::Reset();
    Sdk::Attribution::AttributionSdk::Reset();
}

} // namespace Game
