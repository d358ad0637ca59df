/*
 * Passes each event straight to the background writer with no buffer of its own, so a reset has
 * only the start-up settings to clear.
 */
#include "platform/analytics/apps_flyer_sdk.h"

#include "engine/world.h"
#include "platform/analytics/analytics_event_log.h"
#include "platform/io/background_file_writer.h"

namespace pp {

AppsFlyerSdk& AppsFlyerSdk::Get() {
    static AppsFlyerSdk sdk;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] { sdk.reset(); });
    }
    return sdk;
}

void AppsFlyerSdk::InitSDK(const std::string& devKey, const std::string& appId) {
    _devKey = devKey;
    _appId = appId;
}

void AppsFlyerSdk::SendEvent(const std::string& name,
                             const std::map<std::string, std::string>& values) {
    EventParams params = EventParams::object();
    // The map iterates in key order, so parameters are written sorted by key, and every value
    // becomes a JSON string, numbers included.
    for (auto& [k, v] : values) params[k] = v;
    BackgroundFileWriter::Get().Append(EventFile(), AnalyticsEventLine(name, params));
}

std::string AppsFlyerSdk::EventFile() {
    return AnalyticsEventFile(EventFileName);
}

}  // namespace pp
