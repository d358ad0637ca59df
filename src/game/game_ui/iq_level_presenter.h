// The player's IQ rank, computed from the completion count (the records of the completed-
// levels table) and the rank table of IQLevelSettings. It is also the IQ level list's
// presenter: LoadRanks fills every rank's index and shared text ids in place and returns the
// ranks themselves, so readers of levelIdx and levelNumberText (the popup, the menu) rely on
// it having run once; LoadData hands the same ranks to the list, one record per rank.
#pragma once

#include <string>
#include <vector>

#include "game/boot/iq_level_settings.h"
#include "game/windows/scrollable_presenter.h"

namespace pp {

// One rank of the IQ level list: the table's own entry, not a copy.
struct IQLevelItemData : AbstractScrollableItemData {
    explicit IQLevelItemData(IQLevelData& rank) : level(&rank) {}
    IQLevelData* level;
};

class IQLevelPresenter : public AbstractScrollablePresenter {
  public:
    // The completion count c.
    static int CompletedLevels();

    int GetPlayerIQLevel() const;
    std::vector<IQLevelData>& LevelData() const;
    const std::string& LevelsToNextIQLevel() const;
    std::vector<IQLevelData*> LoadRanks() const;
    ScrollableItems LoadData() override;
    // True when the last completion reached a new rank.
    bool CheckIQLevelIncrease() const;
};

}  // namespace pp
