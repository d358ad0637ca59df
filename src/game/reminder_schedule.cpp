/*
 * Builds the list of reminder ids, text keys and delays, and schedules nothing itself.
 */
#include "game/reminder_schedule.h"

namespace pp {

std::vector<Reminder> ReminderSchedule(int hour) {
    using std::chrono::hours;
    using std::chrono::seconds;
    const std::string title24 = "notification_title_return24",
                      text24 = "notification_text_return24";
    const std::string title48 = "notification_title_return48",
                      text48 = "notification_text_return48";
    // A start at 9 waits 11 hours for the same evening; one at 22 waits 22 hours for the next.
    int eveningHours = hour < 20 ? 20 - hour : (hour == 20 ? 23 : 44 - hour);
    std::vector<Reminder> out;
    out.push_back({1, title24, text24, seconds(hours(24))});
    out.push_back({2, title48, text48, seconds(hours(48))});
    out.push_back({3, title48, text48, seconds(hours(eveningHours))});
    // Id 4 comes due after 168 hours and id 12 after 1512.
    for (int id = 4; id <= 12; ++id)
        out.push_back({id, title48, text48, seconds(hours(24 * 7 * (id - 3)))});
    return out;
}

}  // namespace pp
