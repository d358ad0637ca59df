#include "game/services/services_types.h"

#include "engine/type_registry.h"
#include "game/services/analytics_service.h"
#include "game/services/analytics_settings.h"
#include "game/services/apps_flyer_provider.h"
#include "game/services/yandex_metrica_provider.h"

namespace pp {

void RegisterServicesTypes() {
    auto& reg = TypeRegistry::Get();
    reg.Record<AnalyticsSettings>("AnalyticsSettings")
        .Field("appsFlyerDevKey", &AnalyticsSettings::appsFlyerDevKey)
        .Field("appsFlyerAppId", &AnalyticsSettings::appsFlyerAppId)
        .Field("internetProbeUrl", &AnalyticsSettings::internetProbeUrl)
        .Field("internetProbeConnectTimeoutMs", &AnalyticsSettings::internetProbeConnectTimeoutMs)
        .Field("internetProbeTimeoutMs", &AnalyticsSettings::internetProbeTimeoutMs);
    reg.Component<Analytics::AnalyticsService>("AnalyticsService");
    reg.Component<Analytics::AppsFlyerProvider>("AppsFlyerProvider");
    reg.Component<Analytics::YandexMetricaProvider>("YandexMetricaProvider");
}

}  // namespace pp
