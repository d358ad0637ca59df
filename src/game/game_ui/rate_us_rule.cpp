/*
 * Decides purely from the counts and dates passed in: it reads no clock and stores nothing, so the
 * caller must record each showing itself.
 */
#include "game/game_ui/rate_us_rule.h"

namespace pp {

int RateUsRule::DayOfYear(DateTime date) {
    const DateTime newYear = DateTime::FromParts(date.Year(), 1, 1);
    return static_cast<int>((date.Date().ticks - newYear.ticks) / DateTime::TicksPerDay) + 1;
}

int RateUsRule::DayDifference(int a, int b) {
    // From 31 December (365) to 2 January (2) this gives 2 - 365 + 365 = 2.
    return a >= b ? a - b : a - b + 365;
}

bool RateUsRule::IsDue(int completionCount, bool isRateGame, DateTime showRateUsDateTime,
                       DateTime tableCreateTime, DateTime today) {
    if (completionCount <= 0 || completionCount % Every != 0) return false;
    if (isRateGame) return false;
    if (showRateUsDateTime == DateTime::MinValue()) return true;
    const int t = DayOfYear(today);
    return DayDifference(t, DayOfYear(showRateUsDateTime)) >= 1 &&
           DayDifference(t, DayOfYear(tableCreateTime)) <= 1;
}

}  // namespace pp
