/*
 * Checks the daily reward's date and cycle rules as plain functions, with no world or database.
 * Claims are compared by calendar day, so the hour does not matter, and the place in the cycle is
 * a zero-based index into a reward table of a given length.
 */
#include "game/game_ui/daily_reward_rule.h"

#include <gtest/gtest.h>

namespace pp {
namespace {

DateTime At(int y, int m, int d, int h = 12) {
    return DateTime::FromParts(y, m, d, h);
}

TEST(DailyRewardRule, OneClaimPerCalendarDayAndNoneBeforeTheLatestClaim) {
    // Five minutes to midnight and five past are different days; 0 and 23 o'clock of one day are
    // not.
    struct Case {
        const char* name;
        DateTime lastClaim, now;
        bool open;
    } cases[] = {
        {"never claimed", DateTime::MinValue(), At(2026, 3, 5), true},
        {"same day, later hour", At(2026, 3, 5, 0), At(2026, 3, 5, 23), false},
        {"next day just after midnight", At(2026, 3, 5, 0),
         DateTime::FromParts(2026, 3, 6, 0, 0, 1), true},
        {"same day of another month", At(2026, 3, 5, 0), At(2026, 4, 5), true},
        {"same day of another year", At(2026, 3, 5, 0), At(2027, 3, 5), true},
        {"clock set back a day", At(2026, 3, 5, 0), At(2026, 3, 4), false},
        {"clock set back a year", At(2026, 3, 5, 0), At(2025, 3, 6), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyRewardRule::CanClaim(c.lastClaim, c.now), c.open) << c.name;
}

TEST(DailyRewardRule, AClaimDatedLaterThanTomorrowWasMadeOnAWrongClock) {
    EXPECT_FALSE(DailyRewardRule::ClaimedOnAWrongClock(DateTime::MinValue(), At(2026, 3, 5)));
    EXPECT_FALSE(DailyRewardRule::ClaimedOnAWrongClock(At(2026, 3, 6, 0), At(2026, 3, 5)))
        << "a day ahead: a change of time zone";
    // Two days ahead is already too far, while the single day above is allowed.
    EXPECT_TRUE(DailyRewardRule::ClaimedOnAWrongClock(At(2026, 3, 7, 0), At(2026, 3, 5)));
    EXPECT_TRUE(DailyRewardRule::ClaimedOnAWrongClock(At(9999, 12, 31, 0), At(2026, 3, 5)));
}

TEST(DailyRewardRule, TheCycleAdvancesWrapsAndSurvivesAShortenedTable) {
    EXPECT_EQ(DailyRewardRule::NextDay(2, 7), 3);
    // Index 6 is the last of seven, so the cycle returns to 0.
    EXPECT_EQ(DailyRewardRule::NextDay(6, 7), 0);
    // A position the table no longer reaches (it was shortened) starts the cycle again.
    EXPECT_EQ(DailyRewardRule::CycleDay(9, 7), 0);
    EXPECT_EQ(DailyRewardRule::CycleDay(-3, 7), 0);
    // Position 9 is first brought back to 0, then advanced to 1.
    EXPECT_EQ(DailyRewardRule::NextDay(9, 7), 1);
    // An empty table must give 0, not a remainder by zero.
    EXPECT_EQ(DailyRewardRule::NextDay(0, 0), 0);
}

}  // namespace
}  // namespace pp
