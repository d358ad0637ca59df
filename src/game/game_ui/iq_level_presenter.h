// The player's IQ rank, computed from the completion count (the records of the completed-
// levels table) and the rank table of IQLevelSettings. It also makes the rank list's records:
// LoadData fills every rank's index and shared text ids in place and returns the ranks
// themselves, so readers of levelIdx and levelNumberText (the popup, the menu) rely on it
// having run once.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "game/boot/iq_level_settings.h"

namespace pp {

class IQLevelPresenter : public Behaviour {
  public:
    // The completion count c.
    static int CompletedLevels();

    int GetPlayerIQLevel() const;
    std::vector<IQLevelData>& LevelData() const;
    const std::string& LevelsToNextIQLevel() const;
    std::vector<IQLevelData*> LoadData() const;
    // True when the last completion reached a new rank.
    bool CheckIQLevelIncrease() const;
};

}  // namespace pp
