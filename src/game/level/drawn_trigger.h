// A trigger that the player completes by drawing (the gesture trigger). The level counts only
// these for its completion rule, asks them for their hints and walks the tutorial hand along
// their hint points. Changers and counters are not drawn triggers.
#pragma once

#include <vector>

#include "game/level/base_trigger.h"

namespace pp {

class DrawnTrigger : public BaseTrigger {
  public:
    // Builds and shows the hint once; a tutorial hint is built hidden.
    virtual void ShowHint(bool /*isTutorial*/) {}
    // The hint point objects built so far, in path order.
    virtual std::vector<GameObject*> HintPointObjects() const { return {}; }
};

}  // namespace pp
