#include "game/boot/game_settings.h"

#include "game/boot/settings_asset.h"

namespace pp {

GameSettings& GameSettings::Instance() {
    return CachedSettingsAsset<GameSettings>();
}

std::shared_ptr<GameSettings> GameSettings::Load(const std::string& path) {
    return Resources::LoadAsset<GameSettings>(path);
}

int GameSettings::GetIndexByLevelNumber(int levelNumber) const {
    for (size_t i = 0; i < levelOrders.size(); ++i)
        if (levelOrders[i] == levelNumber) return static_cast<int>(i);
    return -1;
}

}  // namespace pp
