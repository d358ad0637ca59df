// When the daily reward may be claimed, and where in its cycle the player stands.
//
// A claim is open once per calendar day of the player's local time: when no claim was ever
// made, or when today's date is later than the date of the latest claim. A clock set earlier
// than the latest claim (a player moving the device clock back) opens nothing until the clock
// passes that claim's day again, so no day can be claimed twice (a claim dated more than a day
// ahead is set back to today, see ClaimedOnAWrongClock). Comparing whole dates (not
// only the day of the month) also keeps a claim on 5 March from closing 5 April.
//
// The cycle position is the player record's dailyRewardIndex; a skipped day neither resets nor
// advances it, and it wraps to 0 after the table's last day.
#pragma once

#include "game/db/date_time.h"

namespace pp {

struct DailyRewardRule {
    static bool CanClaim(DateTime lastClaim, DateTime now) {
        if (lastClaim == DateTime::MinValue()) return true;
        return now.Date() > lastClaim.Date();
    }
    // A latest claim more than a day after today (beyond what a change of time zone explains)
    // was made while the clock was wrong; kept, it would close the reward until that date,
    // perhaps for years. The panel then dates it today: no claim today, the next tomorrow.
    static bool ClaimedOnAWrongClock(DateTime lastClaim, DateTime now) {
        return lastClaim != DateTime::MinValue() && lastClaim.Date() > now.Date().AddDays(1);
    }
    // The stored position read inside the table (0 for an empty table, and for a position the
    // table no longer reaches after it was shortened).
    static int CycleDay(int index, int cycleLength) {
        if (cycleLength <= 0 || index < 0 || index >= cycleLength) return 0;
        return index;
    }
    static int NextDay(int index, int cycleLength) {
        if (cycleLength <= 0) return 0;
        return (CycleDay(index, cycleLength) + 1) % cycleLength;
    }
};

}  // namespace pp
