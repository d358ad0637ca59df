/*
 * Hands out the shop's entries through the shared settings-asset cache.
 */
#include "game/windows/shop_settings.h"

#include "game/boot/settings_asset.h"

namespace pp {

ShopSettings& ShopSettings::Instance() {
    return CachedSettingsAsset<ShopSettings>();
}

}  // namespace pp
