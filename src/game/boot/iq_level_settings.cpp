/*
 * Loads the rank table and derives a player's rank from the completion count; LevelsToNext and
 * RankReachedAt both build on RankFor, so the three follow one rule.
 */
#include "game/boot/iq_level_settings.h"

#include "game/boot/settings_asset.h"

namespace pp {

IQLevelSettings& IQLevelSettings::Instance() {
    IQLevelSettings& settings = CachedSettingsAsset<IQLevelSettings>();
    // The rank is added to the cached instance itself, so the error is logged once per load, not
    // at every call.
    if (settings.data.empty()) {
        Log::Error(std::string(ResourcePath) + ": data holds no rank; a starting rank stands in");
        settings.data.push_back(IQLevelData{.levelName = "iq_rank_0"});
    }
    return settings;
}

std::shared_ptr<IQLevelSettings> IQLevelSettings::Load(const std::string& path) {
    return Resources::LoadAsset<IQLevelSettings>(path);
}

int IQLevelSettings::RankFor(int completed) const {
    const int n = static_cast<int>(data.size());
    // With requirements 0, 5 and 10 and 4 levels completed, 5 < 5 fails and 5 < 10 holds, which
    // gives rank 1; LevelsToNext then returns 10 - 4 - 1 = 5.
    for (int a = 1; a < n; ++a)
        if (completed + 1 < data[a].requirementLevelNumber) return a - 1;
    return n > 0 ? n - 1 : 0;
}

int IQLevelSettings::LevelsToNext(int completed) const {
    const int next = RankFor(completed) + 1;
    if (next >= static_cast<int>(data.size())) return -1;
    return data[next].requirementLevelNumber - completed - 1;
}

bool IQLevelSettings::RankReachedAt(int completed) const {
    return completed > 0 && RankFor(completed) != RankFor(completed - 1);
}

}  // namespace pp
