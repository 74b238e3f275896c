#pragma once

#include <chrono>
#include <functional>

namespace Utility::DateTimeUtils {

// Where the live-operations clock reads the time; tests replace the device clock with their own.
struct ClockSource {
    using TimePoint = std::chrono::system_clock::time_point;

    // The current moment; system_clock counts from 1970-01-01 00:00 UTC.
    std::function<TimePoint()> UtcNow;
    // How far the local wall clock is ahead of UTC at a moment (negative west of Greenwich).
    std::function<std::chrono::seconds(TimePoint)> LocalOffset;

    // The device clock and the system time zone.
    static ClockSource System();
};

} // namespace Utility::DateTimeUtils
