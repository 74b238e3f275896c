#include "Modules/Analytics/AnalyticsManager/AnalyticsManager.h"

#include "Modules/Analytics/AnalyticsManager/FTUE/AnalyticsFTUEHelper.h"
#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/Utility/YarvID/YarvIdHelper.h"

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

} // namespace Modules::Analytics::AnalyticsManager
