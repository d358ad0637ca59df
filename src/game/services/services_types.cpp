/*
 * Tells the type registry, under string names, about the settings records and components of the
 * services and about the members they expose as fields. Everything goes into the one registry that
 * TypeRegistry::Get returns.
 */
#include "game/services/services_types.h"

#include "engine/type_registry.h"
#include "game/services/ads_manager.h"
#include "game/services/ads_settings.h"
#include "game/services/analytics_service.h"
#include "game/services/analytics_settings.h"
#include "game/services/apps_flyer_provider.h"
#include "game/services/yandex_metrica_provider.h"

namespace pp {

void RegisterServicesTypes() {
    auto& reg = TypeRegistry::Get();
    // The quoted names are independent of the C++ identifiers: renaming a member in code leaves
    // its registered name as it was, while editing the string changes it.
    reg.Record<AnalyticsSettings>("AnalyticsSettings")
        .Field("appsFlyerDevKey", &AnalyticsSettings::appsFlyerDevKey)
        .Field("appsFlyerAppId", &AnalyticsSettings::appsFlyerAppId)
        .Field("internetProbeUrl", &AnalyticsSettings::internetProbeUrl)
        .Field("internetProbeConnectTimeoutMs", &AnalyticsSettings::internetProbeConnectTimeoutMs)
        .Field("internetProbeTimeoutMs", &AnalyticsSettings::internetProbeTimeoutMs);
    // The analytics components are registered without fields, so none of their members is exposed
    // here.
    reg.Component<Analytics::AnalyticsService>("AnalyticsService");
    reg.Component<Analytics::AppsFlyerProvider>("AppsFlyerProvider");
    reg.Component<Analytics::YandexMetricaProvider>("YandexMetricaProvider");
    reg.Record<AdsSettings>("AdsSettings")
        .Field("sdkKey", &AdsSettings::sdkKey)
        .Field("rewardedAdUnitId", &AdsSettings::rewardedAdUnitId)
        .Field("interstitialAdUnitId", &AdsSettings::interstitialAdUnitId)
        .Field("loadDelay", &AdsSettings::loadDelay)
        .Field("videoSeconds", &AdsSettings::videoSeconds)
        .Field("failLoading", &AdsSettings::failLoading)
        .Field("failDisplaying", &AdsSettings::failDisplaying);
    // These field names begin with a capital, unlike those of AdsSettings: "SdkKey" and "sdkKey"
    // are different strings.
    reg.Component<AdsManager>("AdsManager")
        .Field("SdkKey", &AdsManager::SdkKey)
        .Field("RewardedAdUnitId", &AdsManager::RewardedAdUnitId)
        .Field("InterstitialAdUnitId", &AdsManager::InterstitialAdUnitId);
}

}  // namespace pp
