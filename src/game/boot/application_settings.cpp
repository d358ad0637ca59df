/*
 * Gives access to the application settings, either as the shared cached asset or loaded from a
 * given path.
 */
#include "game/boot/application_settings.h"

#include "game/boot/settings_asset.h"

namespace pp {

ApplicationSettings& ApplicationSettings::Instance() {
    return CachedSettingsAsset<ApplicationSettings>();
}

std::shared_ptr<ApplicationSettings> ApplicationSettings::Load(const std::string& path) {
    return Resources::LoadAsset<ApplicationSettings>(path);
}

}  // namespace pp
