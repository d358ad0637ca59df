/*
 * Keeps a movable clock as either a shift added to the system time or a frozen reading, and every
 * reading of now goes through UtcMillis, which picks between them. Local times are derived by
 * adding the zone offset at that instant and splitting the sum into calendar fields; the reverse
 * direction has to search for the right offset. Parsing and formatting are built on the same
 * conversions. The state is shared by the whole process and has no lock here.
 */
#include "platform/clock/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "engine/world.h"

namespace pp {
namespace {
using namespace std::chrono;

constexpr std::int64_t MsPerDay = 86'400'000;

// While frozenAtMs is set, shiftMs is not read; unfreezing computes it afresh.
struct State {
    std::int64_t shiftMs = 0;                // added to the system clock
    std::optional<std::int64_t> frozenAtMs;  // the reading while frozen
};

State& state() {
    static State s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] { s = State{}; });
    }
    return s;
}

std::int64_t systemMillis() {
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t daysFromCivil(int y, int m, int d) {
    return sys_days(year_month_day(year(y), month(static_cast<unsigned>(m)),
                                   day(static_cast<unsigned>(d))))
        .time_since_epoch()
        .count();
}

LocalCalendarTime civilFromMillis(std::int64_t ms) {
    // Floor division keeps the time of day positive before 1970: -1 ms is day -1 with 86,399,999
    // ms left, that is 1969-12-31 23:59:59.999.
    std::int64_t days = Clock::FloorDiv(ms, MsPerDay);
    std::int64_t rest = ms - days * MsPerDay;
    year_month_day ymd{sys_days(std::chrono::days(days))};
    LocalCalendarTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.hour = static_cast<int>(rest / 3'600'000);
    t.minute = static_cast<int>(rest / 60'000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

// Inverse of civilFromMillis. It does not check ranges, so ParseIso validates the fields first.
std::int64_t millisFromCivil(const LocalCalendarTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * MsPerDay + t.hour * 3'600'000LL +
           t.minute * 60'000LL + t.second * 1000LL + t.millisecond;
}

// Reads a fixed number of digits at `pos`.
bool digits(const std::string& s, size_t& pos, int count, int& out) {
    if (pos + count > s.size()) return false;
    out = 0;
    for (int i = 0; i < count; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    // The position moves only when all the digits were read; on failure out may already have been
    // overwritten.
    pos += count;
    return true;
}

bool expect(const std::string& s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::int64_t Clock::UtcMillis() {
    const State& s = state();
    if (s.frozenAtMs) return *s.frozenAtMs;
    return systemMillis() + s.shiftMs;
}

std::int64_t Clock::LocalMillis() {
    std::int64_t utc = UtcMillis();
    return utc + LocalOffsetSeconds(utc) * 1000;
}

LocalCalendarTime Clock::LocalNow() {
    return civilFromMillis(LocalMillis());
}

std::int64_t Clock::LocalOffsetSeconds(std::int64_t utcMillis) {
    std::time_t t = static_cast<std::time_t>(FloorDiv(utcMillis, 1000));
    std::tm local{};
    // If the C library cannot convert the time, local time is treated as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

LocalCalendarTime Clock::ToLocal(std::int64_t utcMillis) {
    return civilFromMillis(utcMillis + LocalOffsetSeconds(utcMillis) * 1000);
}

std::int64_t Clock::LocalToUtcMillis(const LocalCalendarTime& local) {
    const std::int64_t wall = millisFromCivil(local);
    // The offsets in force half a day either side bracket any change near this time (zones
    // change their offset at most a few times a year).
    const std::int64_t before = LocalOffsetSeconds(wall - MsPerDay / 2) * 1000;
    const std::int64_t after = LocalOffsetSeconds(wall + MsPerDay / 2) * 1000;
    auto roundTrips = [&](std::int64_t utc) {
        return utc + LocalOffsetSeconds(utc) * 1000 == wall;
    };
    // Each candidate counts only if converting it back gives the same wall time. When clocks go
    // from +1 to +2 at 02:00, 02:30 fails both ways and a, 01:30 UTC, reads as 03:30 local. When
    // they go back from +2 to +1 at 03:00, 02:30 fits both 00:30 and 01:30 UTC, and the earlier is
    // taken.
    std::int64_t a = wall - before, b = wall - after;
    bool okA = roundTrips(a), okB = roundTrips(b);
    if (okA && okB) return std::min(a, b);
    if (okA) return a;
    if (okB) return b;
    // Skipped wall time: read with the offset of before the change, which lands after the skip.
    return a;
}

// Reads left to right with p as the cursor: date, optional time, optional seconds, optional zone.
// Fields not given keep their defaults, so a date alone means midnight.
std::optional<std::int64_t> Clock::ParseIso(const std::string& text, std::string& error) {
    const std::string form =
        "expected a date and time such as 2026-12-24T09:30:00, optionally ending in Z or +03:00";
    LocalCalendarTime t;
    size_t p = 0;
    if (!digits(text, p, 4, t.year) || !expect(text, p, '-') || !digits(text, p, 2, t.month) ||
        !expect(text, p, '-') || !digits(text, p, 2, t.day)) {
        error = form + ", not '" + text + "'";
        return std::nullopt;
    }
    if (p < text.size() && (text[p] == 'T' || text[p] == ' ')) {
        ++p;
        if (!digits(text, p, 2, t.hour) || !expect(text, p, ':') || !digits(text, p, 2, t.minute)) {
            error = form + ", not '" + text + "'";
            return std::nullopt;
        }
        if (p < text.size() && text[p] == ':') {
            ++p;
            if (!digits(text, p, 2, t.second)) {
                error = form + ", not '" + text + "'";
                return std::nullopt;
            }
        }
    }
    std::optional<std::int64_t> zoneOffsetMs;
    if (p < text.size() && text[p] == 'Z') {
        ++p;
        zoneOffsetMs = 0;
    } else if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        int sign = text[p] == '-' ? -1 : 1, oh = 0, om = 0;
        ++p;
        if (!digits(text, p, 2, oh) || !expect(text, p, ':') || !digits(text, p, 2, om) ||
            oh > 14 || om > 59) {
            error = "the zone offset of '" + text + "' should read like +03:00";
            return std::nullopt;
        }
        // The offset is subtracted later to reach UTC: 09:30 with +03:00 gives 10,800,000 ms and
        // so 06:30 UTC.
        zoneOffsetMs = sign * (oh * 3'600'000LL + om * 60'000LL);
    }
    // Anything left over is refused, which includes fractions of a second.
    if (p != text.size()) {
        error = form + ", not '" + text + "'";
        return std::nullopt;
    }
    year_month_day ymd{year(t.year), month(static_cast<unsigned>(t.month)),
                       day(static_cast<unsigned>(t.day))};
    // digits checks only the form, so dates such as 30 February are caught here, before any
    // conversion.
    if (!ymd.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) {
        error = "'" + text + "' is not a date and time of the calendar";
        return std::nullopt;
    }
    if (zoneOffsetMs) return millisFromCivil(t) - *zoneOffsetMs;
    return LocalToUtcMillis(t);
}

std::string Clock::FormatLocal(std::int64_t utcMillis) {
    std::int64_t offset = LocalOffsetSeconds(utcMillis);
    LocalCalendarTime t = civilFromMillis(utcMillis + offset * 1000);
    // The sign is printed separately, so hours and minutes come from the absolute value: -12,600
    // seconds becomes -03:30.
    std::int64_t a = offset < 0 ? -offset : offset;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", t.year, t.month, t.day,
                       t.hour, t.minute, t.second, offset < 0 ? '-' : '+', a / 3600, a / 60 % 60);
}

// A frozen clock stays frozen at the new instant. Otherwise the old shift is replaced, not added
// to.
void Clock::SetUtc(std::int64_t utcMillis) {
    State& s = state();
    if (s.frozenAtMs)
        s.frozenAtMs = utcMillis;
    else
        s.shiftMs = utcMillis - systemMillis();
}

void Clock::Advance(double seconds) {
    State& s = state();
    // Rounded to the nearest millisecond, so -0.5 moves the clock back by 500 ms.
    auto ms = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
    if (s.frozenAtMs)
        *s.frozenAtMs += ms;
    else
        s.shiftMs += ms;
}

void Clock::Freeze(bool frozen) {
    State& s = state();
    if (frozen && !s.frozenAtMs) {
        s.frozenAtMs = UtcMillis();
    } else if (!frozen && s.frozenAtMs) {
        // Resumes from the frozen reading without catching up on the time spent frozen: frozen at
        // 1,000 with the system now at 5,000, the shift becomes -4,000.
        s.shiftMs = *s.frozenAtMs - systemMillis();
        s.frozenAtMs.reset();
    }
}

void Clock::Reset() {
    // Drops a freeze as well as the shift.
    state() = State{};
}

}  // namespace pp
