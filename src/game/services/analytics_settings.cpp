/*
 * Hands out the analytics configuration and checks its form. Instance validates the cached asset
 * on first use and again after a world reset, and Load validates each asset it manages to read.
 * Neither acts on the result of Validate, so callers must be ready for malformed values.
 */
#include "game/services/analytics_settings.h"

#include <algorithm>
#include <cctype>

#include "engine/log.h"
#include "game/boot/settings_asset.h"

namespace pp {

AnalyticsSettings& AnalyticsSettings::Instance() {
    static bool checked = false;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] { checked = false; });
    }
    AnalyticsSettings& s = CachedSettingsAsset<AnalyticsSettings>();
    // Callers such as the probe loop ask for the settings every round; the flag keeps a bad field
    // from being logged each time.
    if (!checked) {
        checked = true;
        s.Validate(Resources::FindFile(ResourcePath, {".json"}));
    }
    return s;
}

std::shared_ptr<AnalyticsSettings> AnalyticsSettings::Load(const std::string& path) {
    auto s = Resources::LoadAsset<AnalyticsSettings>(path);
    if (s) s->Validate(Resources::FindFile(path, {".json"}));
    return s;
}

bool AnalyticsSettings::Validate(const std::string& file) const {
    bool ok = true;
    auto fail = [&](const char* field, const char* problem) {
        Log::Error(file + ": " + field + ": " + problem);
        ok = false;
    };
    bool alnum = std::all_of(appsFlyerDevKey.begin(), appsFlyerDevKey.end(),
                             [](unsigned char c) { return std::isalnum(c) != 0; });
    // The length is tested too because all_of accepts an empty key.
    if (appsFlyerDevKey.size() != 22 || !alnum)
        fail("appsFlyerDevKey", "expected 22 letters and digits");
    if (appsFlyerAppId.empty()) fail("appsFlyerAppId", "expected the store identifier");
    if (internetProbeUrl.empty()) fail("internetProbeUrl", "expected a web address");
    // Both time-outs share one message, so a connect time-out of 0 is also logged under
    // internetProbeTimeoutMs.
    if (internetProbeConnectTimeoutMs <= 0 || internetProbeTimeoutMs <= 0)
        fail("internetProbeTimeoutMs", "expected time-outs above zero");
    return ok;
}

}  // namespace pp
