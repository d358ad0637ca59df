/*
 * Hands the settings asset's keys to the attribution SDK, starts it, and later sends each
 * completed-level count as an event through the same shared SDK instance.
 */
#include "game/services/apps_flyer_provider.h"

#include <fmt/format.h>

#include "game/services/analytics_settings.h"
#include "platform/analytics/apps_flyer_sdk.h"

namespace pp::Analytics {

void AppsFlyerProvider::Initialize() {
    auto& settings = AnalyticsSettings::Instance();
    auto& sdk = AppsFlyerSdk::Get();
    // The session gap and the keys are set before StartSDK, so the SDK starts with both in place.
    sdk.SetMinTimeBetweenSessions(MinTimeBetweenSessions);
    sdk.InitSDK(settings.appsFlyerDevKey, settings.appsFlyerAppId);
    sdk.StartSDK();
}

void AppsFlyerProvider::LevelCompleteCount(int count) {
    AppsFlyerSdk::Get().SendEvent(fmt::format("{}_levels_completed", count), {});
}

}  // namespace pp::Analytics
