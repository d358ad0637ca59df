/*
 * Hands out the advert configuration and checks its form. Instance serves the cached asset and
 * validates it once between world resets, while Load validates on each successful read. Both
 * ignore the result of Validate, so a malformed value is logged but still reaches the caller.
 */
#include "game/services/ads_settings.h"

#include <algorithm>
#include <cctype>

#include "engine/log.h"
#include "game/boot/settings_asset.h"

namespace pp {

AdsSettings& AdsSettings::Instance() {
    static bool checked = false;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Clearing the flag makes the first Instance call after a reset check the asset again.
        World::AddResetHook([] { checked = false; });
    }
    AdsSettings& s = CachedSettingsAsset<AdsSettings>();
    if (!checked) {
        checked = true;
        s.Validate(Resources::FindFile(ResourcePath, {".json"}));
    }
    return s;
}

std::shared_ptr<AdsSettings> AdsSettings::Load(const std::string& path) {
    auto s = Resources::LoadAsset<AdsSettings>(path);
    if (s) s->Validate(Resources::FindFile(path, {".json"}));
    return s;
}

bool AdsSettings::Validate(const std::string& file) const {
    bool ok = true;
    // Records the failure without returning, so one pass logs every malformed field.
    auto fail = [&](const char* field, const char* problem) {
        Log::Error(file + ": " + field + ": " + problem);
        ok = false;
    };
    // Takes unsigned char because isalnum is undefined for negative values other than EOF, which a
    // plain char can hold.
    auto keyChar = [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; };
    if (sdkKey.size() != 86 || !std::all_of(sdkKey.begin(), sdkKey.end(), keyChar))
        fail("sdkKey", "expected 86 letters, digits, hyphens and underscores");
    auto hex16 = [](const std::string& s) {
        // The size test also rejects an empty string, for which all_of alone would return true.
        return s.size() == 16 && std::all_of(s.begin(), s.end(),
                                             [](unsigned char c) { return std::isxdigit(c) != 0; });
    };
    if (!hex16(rewardedAdUnitId)) fail("rewardedAdUnitId", "expected 16 hexadecimal digits");
    if (!hex16(interstitialAdUnitId))
        fail("interstitialAdUnitId", "expected 16 hexadecimal digits");
    if (loadDelay < 0) fail("loadDelay", "expected zero or more seconds");
    if (videoSeconds < 0) fail("videoSeconds", "expected zero or more seconds");
    return ok;
}

}  // namespace pp
