#pragma once

namespace Modules::UI::ScreenManager {

// The parameter keys of "popup_open".
struct AnalyticsKeys {
    static constexpr const char* POPUP_NAME = "popup_name";
    static constexpr const char* POPUP_SCENE = "popup_scene";
    static constexpr const char* CUSTOM = "custom";
};

} // namespace Modules::UI::ScreenManager
