/*
 * Derives day numbers, week boundaries and countdown texts from a replaceable clock. Most UTC
 * results start at ShiftedSeconds, which adds the test shift to the clock and cuts to whole
 * seconds, and then pass through the helpers on epoch seconds; GetDayUTC, the local results and
 * the end-of-day text read the clock without the shift. The shift, the pending offsets and the
 * clock source are static state shared by all callers. The shift is loaded from PlayerPrefs on
 * first use, while the install day goes through PersistenceManager.
 */
#include "Utility/DateTimeUtils/DateTimeUtils.h"

#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "Utility/DateTimeUtils/PersistedTypes.h"
#include "engine/Storage/PlayerPrefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace Utility::DateTimeUtils {
namespace {

using Modules::Utility::LocalPersistence::PersistenceManager;
using std::chrono::seconds;

// Aligns epoch seconds to Monday 00:00 UTC: WEEK_IN_SECONDS - EPOCK_WEEK_FIRST_DAY_DIFF.
constexpr int64_t EPOCH_TO_MONDAY_ALIGNMENT = 259200;

struct CountdownUnit {
    int64_t seconds;
    const char* alone;
    const char* withNext; // the next smaller unit takes the remainder
};

constexpr CountdownUnit COUNTDOWN_UNITS[] = {
    {DateTimeUtils::DAY_SECONDS, "{0}d", "{0}d {1}h"},
    {3600, "{0}h", "{0}h {1}m"},
    {60, "{0}m", "{0}m {1}s"},
    {1, "{0}s", nullptr},
};
constexpr size_t DAYS_UNIT = 0;
constexpr size_t HOURS_UNIT = 1;

// seconds >= 0, in the largest unit it fills (never above largestUnit) and the next one.
std::string CountdownText(int64_t seconds, size_t largestUnit, bool leaveOutZeroNext) {
    size_t index = largestUnit;
    // Steps down to the first unit that fits but stops at seconds, so 0 gives "0s". For 90061 from
    // days: 1 day, then 3661 / 3600 = 1, giving "1d 1h"; the leftover 61 seconds are dropped.
    while (seconds < COUNTDOWN_UNITS[index].seconds && index + 1 < std::size(COUNTDOWN_UNITS))
        ++index;
    const CountdownUnit& unit = COUNTDOWN_UNITS[index];
    const int64_t count = seconds / unit.seconds;
    if (!unit.withNext)
        return fmt::format(fmt::runtime(unit.alone), count);
    const int64_t nextCount = seconds % unit.seconds / COUNTDOWN_UNITS[index + 1].seconds;
    if (leaveOutZeroNext && nextCount == 0)
        return fmt::format(fmt::runtime(unit.alone), count);
    return fmt::format(fmt::runtime(unit.withNext), count, nextCount);
}

// Remainder with the divisor's sign, so day and week positions stay in range before the epoch too.
int64_t FloorMod(int64_t value, int64_t divisor) {
    // With value -1 and divisor 86400 this gives 86399, the last second of the day before, where a
    // plain % would give -1. The second % brings non-negative values back under the divisor.
    return (value % divisor + divisor) % divisor;
}

int64_t SecondsSinceDayStart(int64_t epochSeconds) {
    return FloorMod(epochSeconds, DateTimeUtils::DAY_SECONDS);
}

int64_t DayOfWeek(int64_t epochSeconds) {
    // floor, not a truncating cast, puts a moment before 1970 on its own day. iso_encoding runs
    // from Monday 1 to Sunday 7, so epoch second 0, a Thursday, gives 3.
    const auto day = std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(seconds(epochSeconds)));
    return std::chrono::weekday(day).iso_encoding() - 1;
}

int64_t StartSecondOfWeek(int64_t epochSeconds) {
    // For 604800, a Thursday midnight: 604800 - 0 - 3 * 86400 = 345600, the Monday before.
    return epochSeconds - SecondsSinceDayStart(epochSeconds) -
           DayOfWeek(epochSeconds) * DateTimeUtils::DAY_SECONDS;
}

int64_t SecondsIntoWeek(int64_t epochSeconds) {
    // Epoch second 0 becomes 259200, three days past Monday; 345600 becomes 604800 and wraps to 0.
    return FloorMod(epochSeconds + EPOCH_TO_MONDAY_ALIGNMENT, DateTimeUtils::WEEK_IN_SECONDS);
}

int64_t WeekSinceEpoch(int64_t epochSeconds) {
    // Truncating division: the days before the first Monday are week 0 as well.
    return (epochSeconds - DateTimeUtils::EPOCK_WEEK_FIRST_DAY_DIFF) / DateTimeUtils::WEEK_IN_SECONDS;
}

template <typename Duration>
int32_t WholeSeconds(Duration sinceEpoch) {
    return static_cast<int32_t>(std::chrono::duration_cast<seconds>(sinceEpoch).count());
}

template <typename Duration>
int32_t WholeDays(Duration sinceEpoch) {
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::days>(sinceEpoch).count());
}

} // namespace

void DateTimeUtils::SRTimeSpanUTCAddOffsetTimeSpan() {
    const auto offset =
        std::chrono::days(DAY_OFFSET) + std::chrono::hours(HOUR_OFFSET) + std::chrono::minutes(MINUTE_OFFSET);
    // The reference reaches the shift itself, loaded from storage if this is its first use, so new
    // offsets add to what was stored before.
    seconds& shift = SRTimeSpanUTC();
    shift += offset;
    Engine::PlayerPrefs::SetInt(TIME_OFFSET_KEY, static_cast<int32_t>(shift.count()));
    // Cleared so that a second call does not add the same offsets again.
    DAY_OFFSET = HOUR_OFFSET = MINUTE_OFFSET = 0;
}

void DateTimeUtils::ResetTimeSpan() {
    DAY_OFFSET = HOUR_OFFSET = MINUTE_OFFSET = 0;
    // A set value of zero, not an empty one: SRTimeSpanUTC would load the stored shift again if
    // this were empty.
    _srTimeSpanUTC = seconds(0);
}

int32_t DateTimeUtils::GetSecondsSinceEpochUTC() {
    return static_cast<int32_t>(ShiftedSeconds());
}

int32_t DateTimeUtils::GetSecondsSinceEpochLocal() {
    return WholeSeconds(LocalNow().time_since_epoch());
}

int32_t DateTimeUtils::GetSecondsSinceDayStart() {
    return static_cast<int32_t>(SecondsSinceDayStart(ShiftedSeconds()));
}

int32_t DateTimeUtils::GetSecondStartOfDay() {
    const int64_t now = ShiftedSeconds();
    return static_cast<int32_t>(now - SecondsSinceDayStart(now));
}

int32_t DateTimeUtils::GetSecondsLeftForDayEnd() {
    return static_cast<int32_t>(DAY_SECONDS - SecondsSinceDayStart(ShiftedSeconds()));
}

int32_t DateTimeUtils::GetStartSecondOfWeekUTC() {
    return static_cast<int32_t>(StartSecondOfWeek(ShiftedSeconds()));
}

int32_t DateTimeUtils::GetPassedLastDayOfWeekSecondUTC() {
    return GetStartSecondOfWeekUTC();
}

int32_t DateTimeUtils::GetRemainingSecondsToDayEnd(int32_t day) {
    const int64_t now = ShiftedSeconds();
    // Monday 10:00 with day 1 gives 86400 - 36000 = 50400. The result is 0 at the moment the day
    // ends and negative for the rest of the week.
    return static_cast<int32_t>(int64_t{day} * DAY_SECONDS + StartSecondOfWeek(now) - now);
}

int32_t DateTimeUtils::GetSecondsLeftUntilEndOfWeek() {
    return static_cast<int32_t>(WEEK_IN_SECONDS - SecondsIntoWeek(ShiftedSeconds()));
}

int32_t DateTimeUtils::GetEndOfWeekTimestamp() {
    // One reading of the clock for both terms, so a week change between them cannot skip a week.
    const int64_t now = ShiftedSeconds();
    return static_cast<int32_t>(now - SecondsIntoWeek(now) + WEEK_IN_SECONDS);
}

int32_t DateTimeUtils::GetDayUTC() {
    return WholeDays(UtcNow().time_since_epoch());
}

int32_t DateTimeUtils::GetDayLocal() {
    return WholeDays(LocalNow().time_since_epoch());
}

int32_t DateTimeUtils::GetDayOfWeekUTC() {
    return static_cast<int32_t>(DayOfWeek(ShiftedSeconds()));
}

int32_t DateTimeUtils::GetDayOfWeekFromSeconds(int32_t seconds) {
    return static_cast<int32_t>(DayOfWeek(seconds));
}

std::chrono::sys_seconds DateTimeUtils::GetDateTimeFromSeconds(int32_t seconds) {
    return std::chrono::sys_seconds(std::chrono::seconds(seconds));
}

int32_t DateTimeUtils::GetWeekSinceEpochUTC() {
    return static_cast<int32_t>(WeekSinceEpoch(ShiftedSeconds()));
}

int32_t DateTimeUtils::GetWeekSinceEpoch(int32_t time) {
    return static_cast<int32_t>(WeekSinceEpoch(time));
}

int32_t DateTimeUtils::GetInstallDayLocal() {
    int32_t installDay = PersistenceManager::Get(PersistedTypes::InstallDay);
    // 0 stands for no record, so the first call stores today and later calls return that same day.
    if (installDay == 0) {
        installDay = GetDayLocal();
        SetInstallDayLocal(installDay);
    }
    return installDay;
}

void DateTimeUtils::SetInstallDayLocal(int32_t data) {
    PersistenceManager::Set(PersistedTypes::InstallDay, data);
}

int32_t DateTimeUtils::GetPlayedDayCount() {
    // Only reads the record, so an install day has to be stored beforehand for a true count:
    // installed on day 20000, day 20003 gives 3.
    return GetDayLocal() - PersistenceManager::Get(PersistedTypes::InstallDay);
}

std::string DateTimeUtils::GetSecondsString(int32_t secondsLeft) {
    // CountdownText needs zero or more, so a passed deadline shows as "0s".
    return CountdownText(std::max(secondsLeft, 0), DAYS_UNIT, true);
}

std::string DateTimeUtils::GetUntilEndOfWeekString() {
    const int32_t secondsLeft = GetSecondsLeftUntilEndOfWeek();
    if (secondsLeft <= 0)
        return "Time is Over!";
    return CountdownText(secondsLeft, DAYS_UNIT, false);
}

std::string DateTimeUtils::GetUntilEndOfDayString() {
    const TimePoint now = UtcNow();
    // The part of today already gone is taken from a full day. The text starts at hours, since
    // from days midnight would read "1d 0h".
    const auto left = std::chrono::days(1) - (now - std::chrono::floor<std::chrono::days>(now));
    // Whole seconds of the fractional span give the same hours, minutes and seconds as the span itself.
    return CountdownText(std::chrono::floor<seconds>(left).count(), HOURS_UNIT, false);
}

DateTimeUtils::TimePoint DateTimeUtils::UtcNow() {
    return _clockSource.UtcNow();
}

DateTimeUtils::LocalTime DateTimeUtils::LocalNow() {
    return ToLocalTime(UtcNow());
}

DateTimeUtils::LocalTime DateTimeUtils::ToLocalTime(TimePoint utc) {
    // The offset is asked for at utc itself, not at the current moment, so a zone that changes its
    // offset over the year converts other dates correctly too.
    return LocalTime(utc.time_since_epoch() + _clockSource.LocalOffset(utc));
}

void DateTimeUtils::SetClockSource(ClockSource source) {
    // Checked before the move, so a rejected source leaves the current clock in place.
    if (!source.UtcNow || !source.LocalOffset)
        throw std::invalid_argument("A clock source needs both UtcNow and LocalOffset");
    _clockSource = std::move(source);
}

void DateTimeUtils::Reset() {
    DAY_OFFSET = HOUR_OFFSET = MINUTE_OFFSET = 0;
    _srTimeSpanUTC.reset();
    _clockSource = ClockSource::System();
}

seconds& DateTimeUtils::SRTimeSpanUTC() {
    if (!_srTimeSpanUTC)
        _srTimeSpanUTC = seconds(Engine::PlayerPrefs::GetInt(TIME_OFFSET_KEY, 0));
    return *_srTimeSpanUTC;
}

int64_t DateTimeUtils::ShiftedSeconds() {
    return std::chrono::duration_cast<seconds>((UtcNow() + SRTimeSpanUTC()).time_since_epoch()).count();
}

} // namespace Utility::DateTimeUtils
