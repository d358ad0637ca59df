// The reminders scheduled at every start of the game, counted from that start.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace pp {

struct Reminder {
    int id;
    std::string titleKey;
    std::string textKey;
    std::chrono::seconds delay;
};

// The twelve reminders for a start at local hour `hour` (0..23): one and two days, the next
// evening at 20:00 (whole hours from now, so the minutes of the start carry over), then weekly
// for nine weeks.
std::vector<Reminder> ReminderSchedule(int hour);

}  // namespace pp
