// Our own local-notification service of the device. It keeps the pending schedule and writes
// it, after every change, to <data folder>/notifications.json (on the background writer):
//
//   {"notifications": [
//     {"id": 1, "fireTime": "2026-12-24T13:40:00Z", "title": "...", "message": "...",
//      "color": "#FF8800FF", "smallIcon": "icon_bell"}, ...]}
//
// in the order the notifications were scheduled, fire times in UTC to the second. The file is
// read on first use after a start (and after the world is torn down), so a restart finds the
// schedule as it was left; notifications whose time has passed have been shown and are dropped
// then. A damaged file is logged with its path and the entry's field, and what can be read of
// it is kept.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace pp {

struct PendingNotification {
    int id = 0;
    std::int64_t fireTime = 0;  // seconds since 1970-01-01 00:00:00 UTC
    std::string title;
    std::string message;
    Color color;
    std::string smallIcon;
};

class LocalNotifications {
  public:
    static constexpr const char* FileName = "notifications.json";

    static LocalNotifications& Get();

    // Schedules a notification `delay` from now; one with the same id is replaced.
    void Schedule(int id, std::chrono::seconds delay, const std::string& title,
                  const std::string& message, Color color, const std::string& smallIcon);
    void Cancel(int id);
    void CancelAll();
    const std::vector<PendingNotification>& Pending();
    const PendingNotification* Find(int id);

    // Forgets the schedule held in memory; the next use reads the file again, as after a
    // restart (queued writes land first).
    void Reload() { _loaded = false; }
    static std::string File();

    // The present time of the game's clock, in seconds since the epoch.
    static std::int64_t Now();

    static std::string FormatTime(std::int64_t unixSeconds);
    static std::optional<std::int64_t> ParseTime(const std::string& text);

  private:
    void ensureLoaded();
    void load();
    void save();

    std::vector<PendingNotification> _pending;
    bool _loaded = false;
};

}  // namespace pp
