/*
 * Checks the day, week, install day and duration arithmetic of DateTimeUtils against a clock that
 * the tests set by hand. The fixture installs a source that reads its now and localOffset, and a
 * stored number of seconds can shift the UTC clock on top of that. The shift moves the UTC seconds
 * and the position in the week, but not the day numbers since the epoch, the local clock or the
 * countdown to the end of the day. Weeks begin on Monday, which is day 0.
 */
#include "Utility/DateTimeUtils/DateTimeUtils.h"

#include "engine/Storage/PlayerPrefs.h"
#include "support/GameTest.h"

#include <stdexcept>

using namespace std::chrono;
using Engine::PlayerPrefs;
using Utility::DateTimeUtils::ClockSource;
using Utility::DateTimeUtils::DateTimeUtils;
using TimePoint = DateTimeUtils::TimePoint;

namespace {

// This is day 19730 since the epoch, or second 1704672000, and it begins week 2818 as counted from
// the first Monday of 1970.
constexpr sys_days MONDAY = 2024y / January / 8;

int32_t EpochSeconds(TimePoint moment) {
    return static_cast<int32_t>(duration_cast<seconds>(moment.time_since_epoch()).count());
}

int32_t EpochDay(TimePoint moment) {
    // Floor keeps moments before 1970 in the right day, where a plain cast would round them up
    // toward zero.
    return static_cast<int32_t>(floor<days>(moment).time_since_epoch().count());
}

} // namespace

// The clock reads the fixture's moment and local offset, which tests move at will.
class DateTimeUtilsTest : public GameTest {
protected:
    DateTimeUtilsTest() { InstallClock(); }

    // A new launch: the stored shift is read again.
    void Relaunch() {
        DateTimeUtils::Reset();
        InstallClock();
    }

    void InstallClock() {
        // Both functions read the members through this at each call, so a test moves the clock by
        // assigning to now or localOffset.
        DateTimeUtils::SetClockSource({[this] { return now; }, [this](TimePoint) { return localOffset; }});
    }

    TimePoint now = MONDAY;
    seconds localOffset{0};
};

TEST_F(DateTimeUtilsTest, DayAndWeekPositionsOfTheShiftedUtcClock) {
    // Wednesday traced: 13:30:15 is 48615 seconds into the day, and 604800 - 2 * 86400 - 48615
    // leaves 383385 seconds, which is 4 days and 10 hours with the minutes dropped.
    const struct {
        const char* name;
        TimePoint moment;
        int32_t dayOfWeek;
        int32_t secondsSinceDayStart;
        int32_t secondsLeftInWeek;
        const char* untilEndOfWeek;
        sys_days weekStart;
    } cases[] = {
        {"Sunday 23:59:30", MONDAY - 30s, 6, 86370, 30, "30s", MONDAY - days(7)},
        {"Monday 00:00:00", MONDAY, 0, 0, 604800, "7d 0h", MONDAY},
        {"Wednesday 13:30:15", MONDAY + days(2) + 13h + 30min + 15s, 2, 48615, 383385, "4d 10h", MONDAY},
        {"Thursday of the epoch", sys_days(1970y / January / 1) + 1h, 3, 3600, 345600 - 3600, "3d 23h",
         sys_days(1969y / December / 29)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        now = c.moment;
        const int32_t weekStart = EpochSeconds(c.weekStart);
        EXPECT_EQ(DateTimeUtils::GetSecondsSinceEpochUTC(), EpochSeconds(c.moment));
        EXPECT_EQ(DateTimeUtils::GetDayOfWeekUTC(), c.dayOfWeek);
        EXPECT_EQ(DateTimeUtils::GetSecondsSinceDayStart(), c.secondsSinceDayStart);
        EXPECT_EQ(DateTimeUtils::GetSecondStartOfDay(), EpochSeconds(c.moment) - c.secondsSinceDayStart);
        EXPECT_EQ(DateTimeUtils::GetSecondsLeftForDayEnd(), 86400 - c.secondsSinceDayStart);
        EXPECT_EQ(DateTimeUtils::GetSecondsLeftUntilEndOfWeek(), c.secondsLeftInWeek);
        EXPECT_EQ(DateTimeUtils::GetUntilEndOfWeekString(), c.untilEndOfWeek);
        EXPECT_EQ(DateTimeUtils::GetStartSecondOfWeekUTC(), weekStart);
        EXPECT_EQ(DateTimeUtils::GetPassedLastDayOfWeekSecondUTC(), weekStart);
        EXPECT_EQ(DateTimeUtils::GetEndOfWeekTimestamp(), weekStart + 604800);
        // Day numbers count from Monday = 1, so today's number ends where today ends.
        EXPECT_EQ(DateTimeUtils::GetRemainingSecondsToDayEnd(c.dayOfWeek + 1),
                  86400 - c.secondsSinceDayStart);
    }
}

TEST_F(DateTimeUtilsTest, SecondsStringLeavesOutAZeroSecondUnit) {
    // At most two neighbouring units are shown, and a second unit of zero is left out: 3659
    // seconds is 1h 0m 59s and reads 1h. Zero and negative values read 0s.
    const struct {
        int32_t seconds;
        const char* text;
    } cases[] = {
        {-5, "0s"},        {0, "0s"},     {59, "59s"},   {60, "1m"},       {61, "1m 1s"},
        {3599, "59m 59s"}, {3600, "1h"},  {3659, "1h"},  {3660, "1h 1m"},  {86399, "23h 59m"},
        {86400, "1d"},     {86459, "1d"}, {89999, "1d"}, {90000, "1d 1h"}, {1000000, "11d 13h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTimeUtils::GetSecondsString(c.seconds), c.text) << c.seconds;
}

TEST_F(DateTimeUtilsTest, UntilEndOfWeekAlwaysShowsTwoUnits) {
    // Unlike GetSecondsString, this text keeps a zero second unit, so 60 seconds reads 1m 0s.
    // Below one minute there is only the seconds unit.
    const struct {
        seconds beforeMonday;
        const char* text;
    } cases[] = {{1s, "1s"}, {60s, "1m 0s"}, {90s, "1m 30s"}, {3600s, "1h 0m"}, {days(1), "1d 0h"}};
    for (const auto& c : cases) {
        now = MONDAY - c.beforeMonday;
        EXPECT_EQ(DateTimeUtils::GetUntilEndOfWeekString(), c.text) << c.beforeMonday.count();
    }
}

TEST_F(DateTimeUtilsTest, UntilEndOfDayCountsTheFractionalRestOfTheUnshiftedUtcDay) {
    // A shift of two hours is stored to show that this countdown ignores it; with the shift,
    // midnight would read 22h 0m instead of 24h 0m.
    PlayerPrefs::SetInt(DateTimeUtils::TIME_OFFSET_KEY, 7200);
    // Parts of a second are cut, not rounded: 59.75 seconds left reads 59s, and at 11:30:00.25 the
    // remaining 12h 29m 59.75s reads 12h 29m. Hours are the largest unit, so a full day is 24h.
    const struct {
        TimePoint moment;
        const char* text;
    } cases[] = {
        {MONDAY, "24h 0m"},
        {MONDAY - 500ms, "0s"},
        {MONDAY - 59750ms, "59s"},
        {MONDAY - 60s, "1m 0s"},
        {MONDAY - 3599500ms, "59m 59s"},
        {MONDAY - 3600s, "1h 0m"},
        {MONDAY + 11h + 30min + 250ms, "12h 29m"},
    };
    for (const auto& c : cases) {
        now = c.moment;
        EXPECT_EQ(DateTimeUtils::GetUntilEndOfDayString(), c.text) << EpochSeconds(c.moment);
    }
}

TEST_F(DateTimeUtilsTest, StoredShiftMovesTheShiftedClockOnly) {
    PlayerPrefs::SetInt(DateTimeUtils::TIME_OFFSET_KEY, 86400);
    // The stored day turns Sunday 23:59:30 into Monday 23:59:30, which crosses into the next week,
    // so a function that ignored the shift would give day 6 and week 2817.
    now = MONDAY - 30s;

    EXPECT_EQ(DateTimeUtils::GetSecondsSinceEpochUTC(), EpochSeconds(now) + 86400);
    EXPECT_EQ(DateTimeUtils::GetDayOfWeekUTC(), 0);
    EXPECT_EQ(DateTimeUtils::GetWeekSinceEpochUTC(), DateTimeUtils::GetWeekSinceEpoch(EpochSeconds(MONDAY)));
    EXPECT_EQ(DateTimeUtils::GetDayUTC(), EpochDay(now));
    EXPECT_EQ(DateTimeUtils::GetDayLocal(), EpochDay(now));
    EXPECT_EQ(DateTimeUtils::GetSecondsSinceEpochLocal(), EpochSeconds(now));
}

TEST_F(DateTimeUtilsTest, AppliedOffsetsAddToTheStoredShiftAndAResetLastsOneLaunch) {
    PlayerPrefs::SetInt(DateTimeUtils::TIME_OFFSET_KEY, 86400);
    // One day and two hours are 93600 seconds, which brings the stored 86400 to 180000. Applying
    // also clears the offset fields, so the next call does not add them again.
    DateTimeUtils::DAY_OFFSET = 1;
    DateTimeUtils::HOUR_OFFSET = 2;
    DateTimeUtils::SRTimeSpanUTCAddOffsetTimeSpan();
    EXPECT_EQ(PlayerPrefs::GetInt(DateTimeUtils::TIME_OFFSET_KEY), 86400 + 93600);
    EXPECT_EQ(DateTimeUtils::DAY_OFFSET, 0);
    EXPECT_EQ(DateTimeUtils::HOUR_OFFSET, 0);
    EXPECT_EQ(DateTimeUtils::MINUTE_OFFSET, 0);
    EXPECT_EQ(DateTimeUtils::GetSecondsSinceEpochUTC(), EpochSeconds(now) + 180000);

    DateTimeUtils::MINUTE_OFFSET = -30;
    DateTimeUtils::SRTimeSpanUTCAddOffsetTimeSpan();
    EXPECT_EQ(PlayerPrefs::GetInt(DateTimeUtils::TIME_OFFSET_KEY), 180000 - 1800);

    // The reset clears the pending offset and the shift in use but leaves 178200 in storage, so
    // the shift comes back at the next launch.
    DateTimeUtils::DAY_OFFSET = 3;
    DateTimeUtils::ResetTimeSpan();
    EXPECT_EQ(DateTimeUtils::DAY_OFFSET, 0);
    EXPECT_EQ(DateTimeUtils::GetSecondsSinceEpochUTC(), EpochSeconds(now));
    EXPECT_EQ(PlayerPrefs::GetInt(DateTimeUtils::TIME_OFFSET_KEY), 178200);

    Relaunch();
    EXPECT_EQ(DateTimeUtils::GetSecondsSinceEpochUTC(), EpochSeconds(now) + 178200);
}

TEST_F(DateTimeUtilsTest, LocalClockIsUtcPlusTheZoneOffset) {
    // At 22:00 UTC an offset of three hours gives 01:00 on the next local day; at 01:00 UTC an
    // offset of minus five gives 20:00 on the previous one.
    const struct {
        const char* name;
        TimePoint utc;
        seconds offset;
        int32_t localDayAfterUtcDay;
    } cases[] = {
        {"east, past local midnight", MONDAY - 2h, 3h, 1},
        {"west, before local midnight", MONDAY + 1h, -5h, -1},
        {"east, same day", MONDAY + 12h, 3h, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        now = c.utc;
        localOffset = c.offset;
        EXPECT_EQ(DateTimeUtils::GetSecondsSinceEpochLocal(), EpochSeconds(c.utc) + c.offset.count());
        EXPECT_EQ(DateTimeUtils::GetDayLocal(), DateTimeUtils::GetDayUTC() + c.localDayAfterUtcDay);
        EXPECT_EQ(DateTimeUtils::LocalNow().time_since_epoch(), (c.utc + c.offset).time_since_epoch());
    }
}

TEST_F(DateTimeUtilsTest, InstallDayIsRecordedOnceOnTheFirstAsk) {
    now = MONDAY - 2h;
    localOffset = 3h;
    const int32_t today = DateTimeUtils::GetDayLocal();
    // With no stored day the count runs from day 0 of the epoch, so it equals today's number, and
    // asking for it records nothing.
    EXPECT_EQ(DateTimeUtils::GetPlayedDayCount(), today) << "nothing recorded yet";
    EXPECT_FALSE(PlayerPrefs::HasKey("InstallDay"));

    EXPECT_EQ(DateTimeUtils::GetInstallDayLocal(), today);
    EXPECT_EQ(PlayerPrefs::GetInt("InstallDay"), today);

    now += days(2);
    EXPECT_EQ(DateTimeUtils::GetInstallDayLocal(), today);
    EXPECT_EQ(DateTimeUtils::GetPlayedDayCount(), 2);

    DateTimeUtils::SetInstallDayLocal(today + 1);
    EXPECT_EQ(DateTimeUtils::GetPlayedDayCount(), 1);
}

TEST_F(DateTimeUtilsTest, EpochSecondConversions) {
    // The first Monday of 1970 is January 5, second 345600. The days before it also count as week
    // 0, which therefore lasts eleven days, until second 950400 begins week 1.
    const struct {
        int32_t seconds;
        int32_t week;
        int32_t dayOfWeek;
    } cases[] = {
        {0, 0, 3},
        {345599, 0, 6},
        {345600, 0, 0},
        {345600 + 604799, 0, 6},
        {345600 + 604800, 1, 0},
        {EpochSeconds(MONDAY), 2818, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimeUtils::GetWeekSinceEpoch(c.seconds), c.week) << c.seconds;
        EXPECT_EQ(DateTimeUtils::GetDayOfWeekFromSeconds(c.seconds), c.dayOfWeek) << c.seconds;
    }
    EXPECT_EQ(DateTimeUtils::GetDateTimeFromSeconds(86400 + 61), sys_days(1970y / January / 2) + 61s);
    EXPECT_EQ(DateTimeUtils::GetDayCountSinceEpoch(sys_days(1970y / January / 3) + 23h + 59min), 2);
    EXPECT_EQ(DateTimeUtils::GetDayCountSinceEpoch(local_days(1970y / January / 3) + 1h), 2);
}

TEST_F(DateTimeUtilsTest, AClockSourceNeedsBothFunctions) {
    EXPECT_THROW(DateTimeUtils::SetClockSource({{}, [](TimePoint) { return 0s; }}), std::invalid_argument);
    EXPECT_THROW(DateTimeUtils::SetClockSource({[] { return TimePoint(); }, {}}), std::invalid_argument);
    EXPECT_EQ(DateTimeUtils::GetSecondsSinceEpochUTC(), EpochSeconds(MONDAY)) << "the old source stays";
}
