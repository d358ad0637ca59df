/*
 * Gives access to the cached settings asset and derives two answers from its values: a level's
 * place in levelOrders and the score a drawing needs.
 */
#include "game/boot/game_settings.h"

#include <algorithm>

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

namespace pp {

float GameSettings::AcceptanceScore(bool relaxed) const {
    if (!relaxed) return scoreToAccept;
    const float step = std::clamp(relaxedScoreStep, 0.f, MaxRelaxedScoreStep);
    // By default 0.7 - 0.05 gives 0.65, above the floor of 0.5. With scoreToAccept at 0.4 the
    // inner min lowers the floor to 0.4, so relaxing never raises the score.
    return std::max(scoreToAccept - step, std::min(relaxedScoreFloor, scoreToAccept));
}

}  // namespace pp
