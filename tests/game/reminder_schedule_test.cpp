/*
 * Checks the reminder list computed from the hour at which the game is started.
 */
#include <gtest/gtest.h>

#include "game/reminder_schedule.h"

namespace pp {
namespace {

TEST(ReminderScheduleTest, EveningReminderFollowsTheStartHour) {
    struct Case {
        int hour;
        int hours;
    } cases[] = {{13, 7}, {19, 1}, {20, 23}, {22, 22}, {23, 21}, {0, 20}};
    // The third reminder aims at the evening: 13 + 7 = 20 o'clock. From 20 on it falls on the next
    // day, as 22 + 22 = 44 is 20 o'clock there.
    for (auto c : cases) {
        auto s = ReminderSchedule(c.hour);
        EXPECT_EQ(s[2].delay, std::chrono::hours(c.hours)) << "start at " << c.hour;
    }
}

TEST(ReminderScheduleTest, TwelveRemindersInIdOrder) {
    auto s = ReminderSchedule(10);
    ASSERT_EQ(s.size(), 12u);
    // Ids start at 1, one above the index.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(s[i].id, i + 1);
    EXPECT_EQ(s[0].titleKey, "notification_title_return24");
    EXPECT_EQ(s[1].delay, std::chrono::hours(48));
    EXPECT_EQ(s[3].delay, std::chrono::hours(24 * 7));
    EXPECT_EQ(s[11].delay, std::chrono::hours(24 * 63));
    EXPECT_EQ(s[11].textKey, "notification_text_return48");
}

}  // namespace
}  // namespace pp
