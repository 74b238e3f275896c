#pragma once

#include "Utility/DateTimeUtils/ClockSource.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Utility::DateTimeUtils {

// The live-operations clock: day numbers, week boundaries (Monday 00:00 UTC) and countdown texts, in
// whole seconds since 1970-01-01 00:00 UTC. Most UTC operations add a stored test shift ("time_offset")
// to the clock, so day and week changes can be tried without touching the device clock. Main thread only.
class DateTimeUtils {
public:
    using TimePoint = ClockSource::TimePoint;
    using LocalTime = std::chrono::local_time<TimePoint::duration>;

    static constexpr int32_t WEEK_IN_SECONDS = 604800;
    // From the epoch (a Thursday) to the first Monday 00:00 UTC, 1970-01-05.
    static constexpr int32_t EPOCK_WEEK_FIRST_DAY_DIFF = 345600;
    static constexpr int32_t DAY_SECONDS = 86400;
    static constexpr const char* TIME_OFFSET_KEY = "time_offset";

    // Test offsets waiting for SRTimeSpanUTCAddOffsetTimeSpan; may be negative.
    static inline int32_t DAY_OFFSET = 0;
    static inline int32_t HOUR_OFFSET = 0;
    static inline int32_t MINUTE_OFFSET = 0;

    // Adds the test offsets to the shift, stores the shift under "time_offset" and clears the offsets.
    static void SRTimeSpanUTCAddOffsetTimeSpan();
    // Zeroes the offsets and the shift in memory only: the stored shift applies again from the next launch.
    static void ResetTimeSpan();

    // Shifted UTC now in epoch seconds (T below).
    static int32_t GetSecondsSinceEpochUTC();
    // Unshifted local wall clock counted as if it were UTC.
    static int32_t GetSecondsSinceEpochLocal();
    static int32_t GetSecondsSinceDayStart();
    static int32_t GetSecondStartOfDay();
    // 1 to 86400.
    static int32_t GetSecondsLeftForDayEnd();
    // This week's Monday 00:00 (shifted UTC).
    static int32_t GetStartSecondOfWeekUTC();
    static int32_t GetPassedLastDayOfWeekSecondUTC();
    // Seconds until the end of the week's day number day, Monday being 1.
    static int32_t GetRemainingSecondsToDayEnd(int32_t day);
    // 1 to 604800: a full week at Monday 00:00.
    static int32_t GetSecondsLeftUntilEndOfWeek();
    // The next Monday 00:00 (shifted UTC).
    static int32_t GetEndOfWeekTimestamp();

    // Unshifted.
    static int32_t GetDayUTC();
    static int32_t GetDayLocal();
    // Whole days from 1970-01-01 00:00 of the date's own clock (UTC or local).
    template <typename Clock, typename Duration>
    static int32_t GetDayCountSinceEpoch(std::chrono::time_point<Clock, Duration> date) {
        return static_cast<int32_t>(
            std::chrono::duration_cast<std::chrono::days>(date.time_since_epoch()).count());
    }
    // Monday = 0 ... Sunday = 6, of shifted UTC now.
    static int32_t GetDayOfWeekUTC();
    static int32_t GetDayOfWeekFromSeconds(int32_t seconds);
    static std::chrono::sys_seconds GetDateTimeFromSeconds(int32_t seconds);
    // Weeks since the first Monday; 0 from the epoch up to it.
    static int32_t GetWeekSinceEpochUTC();
    static int32_t GetWeekSinceEpoch(int32_t time);

    // The stored "InstallDay", recording today's local day number first if none is stored.
    static int32_t GetInstallDayLocal();
    static void SetInstallDayLocal(int32_t data);
    // Local days since the stored install day (the local day number itself when none is recorded).
    static int32_t GetPlayedDayCount();

    // "0s", "{0}s", "{0}m", "{0}m {1}s", "{0}h", "{0}h {1}m", "{0}d", "{0}d {1}h": a zero second unit is left
    // out.
    static std::string GetSecondsString(int32_t secondsLeft);
    // Always two units; "Time is Over!" at zero or less.
    static std::string GetUntilEndOfWeekString();
    // Unshifted UTC; hours at most ("24h 0m" at midnight).
    static std::string GetUntilEndOfDayString();

    // The unshifted clock, for services that keep their own time records.
    static TimePoint UtcNow();
    static LocalTime LocalNow();
    static LocalTime ToLocalTime(TimePoint utc);

    // Throws std::invalid_argument when either function is empty.
    static void SetClockSource(ClockSource source);
    // The device clock again, and the stored shift read anew on next use.
    static void Reset();

private:
    static std::chrono::seconds& SRTimeSpanUTC();
    static int64_t ShiftedSeconds();

    static inline std::optional<std::chrono::seconds> _srTimeSpanUTC;
    static inline ClockSource _clockSource = ClockSource::System();
};

} // namespace Utility::DateTimeUtils
