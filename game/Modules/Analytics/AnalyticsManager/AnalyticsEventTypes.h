/*
 * Compile-time names for the standard events, usable without creating an object.
 */
#pragma once

namespace Modules::Analytics::AnalyticsManager {

// Standard event names, member for member with Core::DefinedEventType.
struct AnalyticsEventTypes {
    static constexpr const char* Install = "install";
    static constexpr const char* SessionStart = "session_start";
    static constexpr const char* Purchase = "purchase";
    // The texts can't be derived from the member names: AdStarted gives "ad_start" and
    // LevelSucceeded "level_success". Use the constants rather than spelling an event by hand.
    static constexpr const char* AdStarted = "ad_start";
    static constexpr const char* AdCompleted = "ad_complete";
    static constexpr const char* LevelStarted = "level_start";
    static constexpr const char* LevelSucceeded = "level_success";
    static constexpr const char* Retention = "retention";
    static constexpr const char* LevelFailed = "level_fail";
    static constexpr const char* Attribution = "attribution";
    static constexpr const char* FTUE_Step = "ftue_step";
};

} // namespace Modules::Analytics::AnalyticsManager
