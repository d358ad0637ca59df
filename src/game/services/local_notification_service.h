// The game's only access to the device's local notifications: reminders the device shows
// later, even when the game is not running. The boot sequence rebuilds the schedule at every
// start by cancelling everything and adding the reminders again.
#pragma once

#include <chrono>
#include <string>

#include "engine/math.h"

namespace pp {

class LocalNotificationService {
  public:
    // The small icon of every notification: the bell of the notification service's icon set.
    static constexpr const char* SmallIcon = "icon_bell";

    // Cancels a pending notification with `id`, then schedules one `timeSpan` from now with the
    // texts (already localised) and the small-icon colour. `soundName` is not used.
    static void AddNotification(int id, const std::string& title, const std::string& message,
                                std::chrono::seconds timeSpan, Color color,
                                const std::string& soundName = {});
    static void RemoveNotification(int id);
    static void CancelAllLocalNotification();
};

}  // namespace pp
