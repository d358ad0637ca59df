// Time spans as the interface shows them ("05:09", "01:00:00", "1 DAYS 01:01:01") and
// date-times as numbers (Unix time, seconds since the minimum date).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "game/db/date_time.h"

namespace pp {

struct DateTimeExtensions {
    // Whole days, hours, minutes and seconds of the span (fractions of a second dropped):
    // more than a day "{d} DAYS {hh}:{mm}:{ss}", more than an hour "{hh}:{mm}:{ss}", else
    // "{mm}:{ss}". A negative span is written as "-" and its length.
    static std::string TimeSpanToString(std::chrono::duration<double> timeSpan);
    static std::string TimeSpanToString(int timeSpanInSeconds);

    // 1970-01-01 00:00:00.
    static DateTime EpochStart();
    // The epoch plus `unixTime` seconds, kept within 0001-01-01 .. 9999-12-31 23:59:59.
    static DateTime FromUnixTime(std::int64_t unixTime);
    // Seconds from the epoch to the clock value of `dateTime`, truncated towards zero.
    static std::int64_t ToUnixTime(DateTime dateTime);
    // Seconds from 0001-01-01 00:00:00 to `dateTime` (how the player database stores dates).
    static double TotalSeconds(DateTime dateTime);
};

}  // namespace pp
