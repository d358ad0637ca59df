/*
 * Derives the player's rank from the completion count on each call and stores nothing itself: the
 * ranks live in IQLevelSettings, and LoadRanks and LevelData give direct access to them. A change
 * made through either is seen by every reader of that table.
 */
#include "game/game_ui/iq_level_presenter.h"

#include <memory>

#include "game/db/user_db_manager.h"

namespace pp {

int IQLevelPresenter::CompletedLevels() {
    // Without a table the count is 0, so the rank is then worked out as for a player with no
    // completions.
    const auto& table = UserDBManager::userCompleteLevel;
    return table ? table->Count() : 0;
}

int IQLevelPresenter::GetPlayerIQLevel() const {
    return IQLevelSettings::Instance().RankFor(CompletedLevels());
}

std::vector<IQLevelData>& IQLevelPresenter::LevelData() const {
    return IQLevelSettings::Instance().data;
}

const std::string& IQLevelPresenter::LevelsToNextIQLevel() const {
    return IQLevelSettings::Instance().levelsToNextIQLevelText;
}

// Although const, this writes into the shared settings. The returned pointers lead into
// settings.data, so they dangle if that vector is later resized.
std::vector<IQLevelData*> IQLevelPresenter::LoadRanks() const {
    IQLevelSettings& settings = IQLevelSettings::Instance();
    std::vector<IQLevelData*> out;
    for (size_t i = 0; i < settings.data.size(); ++i) {
        IQLevelData& rank = settings.data[i];
        rank.levelIdx = static_cast<int>(i);
        rank.levelNumberText = settings.levelNumberText;
        rank.levelDescription = settings.levelDescriptionText;
        rank.levelRequirement = settings.levelRequirementText;
        out.push_back(&rank);
    }
    return out;
}

ScrollableItems IQLevelPresenter::LoadData() {
    ScrollableItems items;
    for (IQLevelData* rank : LoadRanks()) items.push_back(std::make_shared<IQLevelItemData>(*rank));
    return items;
}

bool IQLevelPresenter::CheckIQLevelIncrease() const {
    return IQLevelSettings::Instance().RankReachedAt(CompletedLevels());
}

}  // namespace pp
