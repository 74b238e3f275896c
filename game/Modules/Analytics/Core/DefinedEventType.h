#pragma once

#include <cstdint>

namespace Modules::Analytics::Core {

// The standard event kinds; AnalyticsEventTypes holds their event names, member for member.
enum class DefinedEventType : int32_t {
    Install = 0,
    SessionStart = 1,
    Purchase = 2,
    AdStarted = 3,
    AdCompleted = 4,
    LevelStarted = 5,
    LevelSucceeded = 6,
    Retention = 7,
    LevelFailed = 8,
    Attribution = 9,
    FTUE_Step = 10,
};

} // namespace Modules::Analytics::Core
