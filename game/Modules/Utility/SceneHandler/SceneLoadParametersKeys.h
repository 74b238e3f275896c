#pragma once

namespace Modules::Utility::SceneHandler {

// Load parameter keys the framework defines.
struct SceneLoadParametersKeys {
    static constexpr const char* LevelIndex = "LevelIndex";
    static constexpr const char* LevelLoadType = "LevelLoadType";
    static constexpr const char* LevelEndType = "LevelEndType";
};

} // namespace Modules::Utility::SceneHandler
