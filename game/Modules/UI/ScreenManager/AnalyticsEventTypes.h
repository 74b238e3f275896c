#pragma once

namespace Modules::UI::ScreenManager {

// The names of the screen manager's analytics events.
struct AnalyticsEventTypes {
    static constexpr const char* PopupOpen = "popup_open";
};

} // namespace Modules::UI::ScreenManager
