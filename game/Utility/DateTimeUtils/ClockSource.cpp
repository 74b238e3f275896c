#include "Utility/DateTimeUtils/ClockSource.h"

#include <ctime>

namespace Utility::DateTimeUtils {
namespace {

std::chrono::seconds SystemLocalOffset(ClockSource::TimePoint moment) {
    const std::time_t time = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    // Without a usable zone the wall clock is taken to be UTC.
    if (!localtime_r(&time, &local))
        return std::chrono::seconds(0);
    return std::chrono::seconds(local.tm_gmtoff);
}

} // namespace

ClockSource ClockSource::System() {
    return {[] { return std::chrono::system_clock::now(); }, &SystemLocalOffset};
}

} // namespace Utility::DateTimeUtils
