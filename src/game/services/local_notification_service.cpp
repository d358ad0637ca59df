/*
 * Passes the game's reminders to the device's shared scheduler, with the id as their only key; no
 * state is kept here.
 */
#include "game/services/local_notification_service.h"

#include "platform/notifications/local_notifications.h"

namespace pp {

void LocalNotificationService::AddNotification(int id, const std::string& title,
                                               const std::string& message,
                                               std::chrono::seconds timeSpan, Color color,
                                               const std::string& /*soundName*/) {
    auto& device = LocalNotifications::Get();
    // Cancelling first makes adding the same id again a replacement, with the delay counted from
    // this call.
    device.Cancel(id);
    device.Schedule(id, timeSpan, title, message, color, SmallIcon);
}

void LocalNotificationService::RemoveNotification(int id) {
    LocalNotifications::Get().Cancel(id);
}

void LocalNotificationService::CancelAllLocalNotification() {
    LocalNotifications::Get().CancelAll();
}

}  // namespace pp
