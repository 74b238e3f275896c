#pragma once

namespace LevelEditor {

// The names of the game controller's own analytics events; the level events go through the event hub.
struct AnalyticsEventTypes {
    static constexpr const char* LevelLoadError = "level_load_error";
};

} // namespace LevelEditor
