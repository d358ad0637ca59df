// Our own attribution-analytics SDK, standing where the AppsFlyer SDK would: it keeps the
// start-up settings it is given and appends every event at once to
// <data folder>/analytics/appsflyer_events.jsonl (see analytics_event_log.h). Its state is
// cleared when the world is torn down.
#pragma once

#include <map>
#include <string>

namespace pp {

class AppsFlyerSdk {
  public:
    static constexpr const char* EventFileName = "appsflyer_events.jsonl";

    static AppsFlyerSdk& Get();

    void SetMinTimeBetweenSessions(int seconds) { _minTimeBetweenSessions = seconds; }
    void InitSDK(const std::string& devKey, const std::string& appId);
    void StartSDK() { _started = true; }
    // Events are recorded whether or not the SDK was started, as the real one queues them.
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);

    int minTimeBetweenSessions() const { return _minTimeBetweenSessions; }
    const std::string& devKey() const { return _devKey; }
    const std::string& appId() const { return _appId; }
    bool started() const { return _started; }
    static std::string EventFile();

  private:
    void reset() { *this = AppsFlyerSdk(); }
    int _minTimeBetweenSessions = 0;
    std::string _devKey;
    std::string _appId;
    bool _started = false;
};

}  // namespace pp
