/*
 * Checks the system clock source against the POSIX time zone rules and the device clock. The
 * fixture saves TZ, lets a test replace it and restores it afterwards, because the variable is
 * shared by the whole process.
 */
#include "Utility/DateTimeUtils/ClockSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace std::chrono;
using Utility::DateTimeUtils::ClockSource;

// Sets the process time zone for one test and puts the previous one back.
class ClockSourceTest : public ::testing::Test {
protected:
    ClockSourceTest() {
        // The value is copied, since a later setenv may invalidate the pointer from getenv.
        if (const char* zone = std::getenv("TZ"))
            _previousZone = zone;
    }
    ~ClockSourceTest() override {
        if (_previousZone)
            setenv("TZ", _previousZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    static void UseZone(const char* posixZone) {
        setenv("TZ", posixZone, 1);
        tzset();
    }

private:
    std::optional<std::string> _previousZone;
};

TEST_F(ClockSourceTest, SystemOffsetFollowsTheZoneRulesAtEachMoment) {
    const sys_days winter = 2024y / January / 15;
    const sys_days summer = 2024y / July / 15;
    // POSIX zone strings count hours west of UTC as positive, so XYZ-3 is three hours ahead and
    // EST5EDT is five behind, or four in July under daylight time.
    const struct {
        const char* zone;
        sys_days day;
        seconds offset;
    } cases[] = {
        {"UTC0", winter, 0s},
        {"XYZ-3", winter, 3h},
        {"EST5EDT,M3.2.0,M11.1.0", winter, -5h},
        {"EST5EDT,M3.2.0,M11.1.0", summer, -4h},
    };
    // One source serves all the zones, so the offset has to be looked up at each call.
    const ClockSource system = ClockSource::System();
    for (const auto& c : cases) {
        UseZone(c.zone);
        EXPECT_EQ(system.LocalOffset(c.day + 12h), c.offset) << c.zone;
    }
}

TEST_F(ClockSourceTest, SystemNowIsTheDeviceClock) {
    const auto before = system_clock::now();
    const auto now = ClockSource::System().UtcNow();
    EXPECT_GE(now, before);
    EXPECT_LE(now, system_clock::now());
}
