#include "game/db/date_time.h"

#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "platform/clock/clock.h"

namespace pp {
namespace {
using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochDays = 719162;

year_month_day civil(std::int64_t ticks) {
    std::int64_t days = ticks / DateTime::TicksPerDay - kUnixEpochDays;
    return year_month_day(sys_days(std::chrono::days(days)));
}
}  // namespace

DateTime DateTime::FromParts(int y, int m, int d, int hour, int minute, int second) {
    sys_days sd =
        year_month_day(year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d)));
    std::int64_t days = sd.time_since_epoch().count() + kUnixEpochDays;
    return DateTime(days * TicksPerDay + (hour * 3600LL + minute * 60LL + second) * TicksPerSecond);
}

DateTime DateTime::Now() {
    return DateTime(kUnixEpochDays * TicksPerDay + Clock::LocalMillis() * 10'000);
}

int DateTime::Year() const {
    return static_cast<int>(civil(ticks).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(civil(ticks).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(civil(ticks).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(ticks % TicksPerDay / (3600 * TicksPerSecond));
}
int DateTime::Minute() const {
    return static_cast<int>(ticks % (3600 * TicksPerSecond) / (60 * TicksPerSecond));
}
int DateTime::Second() const {
    return static_cast<int>(ticks % (60 * TicksPerSecond) / TicksPerSecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return DateTime(ticks + static_cast<std::int64_t>(std::llround(seconds * 1000.0)) * 10'000);
}

DateTime DateTime::FromSeconds(double seconds) {
    return DateTime(static_cast<std::int64_t>(std::llround(seconds * 1000.0)) * 10'000);
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(),
                       Minute(), Second());
}

}  // namespace pp
