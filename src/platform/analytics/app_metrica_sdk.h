// Our own application-metrics SDK, standing where the AppMetrica SDK would. Reported events
// wait in a buffer; SendEventsBuffer appends them, oldest first, to
// <data folder>/analytics/appmetrica_events.jsonl (see analytics_event_log.h). So that nothing
// is lost, the buffer is also sent when it holds MaxBufferedEvents events and when the world is
// torn down (the end of the game); the SDK's state is then cleared.
#pragma once

#include <string>
#include <vector>

#include "platform/analytics/analytics_event_log.h"

namespace pp {

class AppMetricaSdk {
  public:
    static constexpr const char* EventFileName = "appmetrica_events.jsonl";
    static constexpr size_t MaxBufferedEvents = 32;

    static AppMetricaSdk& Get();

    void ReportEvent(const std::string& name, const EventParams& params);
    void SendEventsBuffer();
    void SetUserProfileID(const std::string& id) { _userProfileId = id; }

    const std::string& userProfileId() const { return _userProfileId; }
    size_t bufferedCount() const { return _buffer.size(); }
    static std::string EventFile();

  private:
    std::vector<std::string> _buffer;  // finished lines
    std::string _userProfileId;
};

}  // namespace pp
