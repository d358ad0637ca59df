/*
 * Turns time spans into display text and converts between DateTime ticks and Unix seconds. Both
 * Unix conversions measure from the same EpochStart() value, so they agree on the origin.
 */
#include "game/locale/date_time_extensions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace pp {

std::string DateTimeExtensions::TimeSpanToString(std::chrono::duration<double> timeSpan) {
    double total = timeSpan.count();
    // NaN and infinity have no integer value to cast to, so they are caught before the conversion
    // below.
    if (!std::isfinite(total)) return "00:00";
    std::string sign = total < 0 ? "-" : "";
    // The sign is already set aside, so flooring the magnitude shortens negative spans too: -61.9
    // becomes 61 and prints as "-01:01".
    auto seconds = static_cast<std::int64_t>(std::floor(std::fabs(total)));
    // For 93784 seconds: 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds, giving "1
    // DAYS 02:03:04".
    std::int64_t days = seconds / 86400;
    std::int64_t hours = seconds / 3600 % 24;
    std::int64_t minutes = seconds / 60 % 60;
    std::int64_t secs = seconds % 60;
    if (days > 0)
        return sign + fmt::format("{} DAYS {:02}:{:02}:{:02}", days, hours, minutes, secs);
    if (hours > 0) return sign + fmt::format("{:02}:{:02}:{:02}", hours, minutes, secs);
    return sign + fmt::format("{:02}:{:02}", minutes, secs);
}

std::string DateTimeExtensions::TimeSpanToString(int timeSpanInSeconds) {
    return TimeSpanToString(std::chrono::duration<double>(timeSpanInSeconds));
}

DateTime DateTimeExtensions::EpochStart() {
    static const DateTime epoch = DateTime::FromParts(1970, 1, 1);
    return epoch;
}

DateTime DateTimeExtensions::FromUnixTime(std::int64_t unixTime) {
    static const DateTime latest = DateTime::FromParts(9999, 12, 31, 23, 59, 59);
    const std::int64_t epoch = EpochStart().ticks;
    const std::int64_t minSeconds = -epoch / DateTime::TicksPerSecond;
    const std::int64_t maxSeconds = (latest.ticks - epoch) / DateTime::TicksPerSecond;
    // Clamping comes before the multiplication by TicksPerSecond, so an extreme input cannot
    // overflow the tick count.
    std::int64_t s = std::clamp(unixTime, minSeconds, maxSeconds);
    return DateTime(epoch + s * DateTime::TicksPerSecond);
}

std::int64_t DateTimeExtensions::ToUnixTime(DateTime dateTime) {
    return (dateTime.ticks - EpochStart().ticks) / DateTime::TicksPerSecond;
}

double DateTimeExtensions::TotalSeconds(DateTime dateTime) {
    return dateTime.ToSeconds();
}

}  // namespace pp
