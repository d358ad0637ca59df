// When the completion sequence offers the rating dialog. With N completed levels (distinct
// levels, the completed-levels table's record count), the dialog is due when N is a positive
// multiple of 5, the player has not rated the game, and either it was never shown or it was
// last shown on an earlier day while the player record was created today or yesterday.
// "Earlier day" and "yesterday" are day-of-year differences that wrap across the turn of the
// year (DayDifference).
#pragma once

#include "game/db/date_time.h"

namespace pp {

struct RateUsRule {
    static constexpr int Every = 5;

    // Day of the year, from 1 (1 January) to 366.
    static int DayOfYear(DateTime date);
    // a - b, plus 365 when a < b.
    static int DayDifference(int a, int b);

    static bool IsDue(int completionCount, bool isRateGame, DateTime showRateUsDateTime,
                      DateTime tableCreateTime, DateTime today);
};

}  // namespace pp
