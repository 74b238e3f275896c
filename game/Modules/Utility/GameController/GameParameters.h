#pragma once

namespace Modules::Utility::GameController {

// The parameter keys that every level event carries first.
struct GameParameters {
    static constexpr const char* AttemptId = "level_attempt_uuid";
    static constexpr const char* AttemptNumber = "attempt_no";
    // Seconds since the play scene was loaded, as text with one decimal.
    static constexpr const char* LevelTime = "level_time_secs";
};

} // namespace Modules::Utility::GameController
