#include "Modules/Analytics/AnalyticsManager/AnalyticsManager.h"

#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEHelper.h"
#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUETypeNames.h"
#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/Utility/YarvID/YarvIdHelper.h"
#include "engine/Core/Log.h"
#include "engine/Storage/PlayerPrefs.h"

#include <exception>

namespace Modules::Analytics::AnalyticsManager {

using Modules::Utility::Parameters::ParameterMap;

void AnalyticsManager::SendEvent(const std::string& eventName, ParameterMap* parameters) {
    ParameterMap fresh;
    ParameterMap& event = parameters ? *parameters : fresh;
    if (!event.Contains(USER_ID_PARAMETER))
        event.Add(USER_ID_PARAMETER, Modules::Utility::YarvID::YarvIdHelper::GetID());
    _gatherAnyEventParameters.Invoke(event);
    Core::Analytics::SendEvent(eventName, event);
}

void AnalyticsManager::SendFTUEEvent(FTUE::AnalyticsFTUEType type) {
    const FTUE::AnalyticsFTUEItem item = FTUE::AnalyticsFTUEHelper::Get(type);
    Core::Analytics::SendFTUEEvent(item.Name, item.Index);
}

void AnalyticsManager::SendFTUEEventOnce(FTUE::AnalyticsFTUEType type) {
    const std::string sentKey = FTUE_SENT_KEY_PREFIX + Engine::EnumToString(type);
    if (Engine::PlayerPrefs::HasKey(sentKey) || _unsentFTUESteps.contains(type))
        return;
    try {
        SendFTUEEvent(type);
    } catch (const std::exception& error) {
        _unsentFTUESteps.insert(type);
        Engine::LogException(error);
        return;
    }
    Engine::PlayerPrefs::SetInt(sentKey, 1);
}

} // namespace Modules::Analytics::AnalyticsManager
