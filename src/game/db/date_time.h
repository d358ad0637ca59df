// A local wall-clock date and time, counted in 100-nanosecond ticks from 0001-01-01 00:00:00
// (no time zone attached). The player database stores it as seconds from that minimum.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace pp {

struct DateTime {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86400;

    std::int64_t ticks = 0;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t t) : ticks(t) {}
    // From a calendar date and time of day (month and day from 1).
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);

    static constexpr DateTime MinValue() { return DateTime(0); }
    // The present local time of the game's clock (platform/clock), to the millisecond.
    static DateTime Now();

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Midnight of the same day.
    DateTime Date() const { return DateTime(ticks - ticks % TicksPerDay); }

    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    // Seconds from `earlier` to this.
    double SecondsSince(DateTime earlier) const {
        return static_cast<double>(ticks - earlier.ticks) / TicksPerSecond;
    }

    // Seconds since the minimum, and back (rounded to the millisecond).
    double ToSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    static DateTime FromSeconds(double seconds);

    // "yyyy-MM-dd HH:mm:ss", for logs and messages.
    std::string ToString() const;

    constexpr auto operator<=>(const DateTime&) const = default;
};

}  // namespace pp
