// The device clock. Every date and time the game reads (the daily reward, the rating rule,
// completion times, reminders, analytics stamps) comes from here, so that a test or a playtest
// can start the game at a chosen local time and move it forward without waiting.
//
// The clock is an instant in UTC (milliseconds since 1970-01-01 00:00:00 UTC) plus the
// system's time-zone rules (the TZ environment variable, as the C library reads it): the local
// time of an instant is its UTC time plus the zone's offset at that instant, so advancing across
// a daylight-saving change moves the wall clock by one hour more or less, as a phone does.
//
// By default the instant is the system clock's. SetLocal/SetUtc shift it so that "now" is the
// given time and keep it running from there; Advance moves it by a number of seconds; Freeze
// stops it (tests that compare exact times). Everything is cleared when the world is torn down.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pp {

struct LocalCalendarTime {
    int year = 1970, month = 1, day = 1;  // month and day from 1
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class Clock {
  public:
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    static std::int64_t UtcMillis();
    static std::int64_t UtcSeconds() { return FloorDiv(UtcMillis(), 1000); }
    // The local wall-clock time now, as milliseconds since 1970-01-01 00:00:00 local.
    static std::int64_t LocalMillis();
    static LocalCalendarTime LocalNow();

    // The local zone's offset from UTC at a UTC instant, in seconds (east positive).
    static std::int64_t LocalOffsetSeconds(std::int64_t utcMillis);
    // The UTC instant of a local wall-clock time. A time that does not exist (skipped by a
    // daylight-saving change) is read as the moment after the skip; one that exists twice is
    // read as the first of the two.
    static std::int64_t LocalToUtcMillis(const LocalCalendarTime& local);
    static LocalCalendarTime ToLocal(std::int64_t utcMillis);

    // "2026-12-24T09:30:00" (local time), "2026-12-24T09:30" or with a zone: "...Z",
    // "...+03:00". Returns the UTC instant, or nothing with a message saying what is wrong.
    static std::optional<std::int64_t> ParseIso(const std::string& text, std::string& error);

    // The local time of an instant with its zone offset: "2026-12-24T09:30:00+01:00".
    static std::string FormatLocal(std::int64_t utcMillis);

    // Makes now the given instant; the clock keeps running from there unless frozen.
    static void SetUtc(std::int64_t utcMillis);
    // Moves now by a number of seconds (negative moves it back, as a player setting the
    // device clock back would).
    static void Advance(double seconds);
    // Stops the clock at its present reading (true) or lets it run again (false).
    static void Freeze(bool frozen);
    // Back to the system clock.
    static void Reset();

    static std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
    }
};

}  // namespace pp
