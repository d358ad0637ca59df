// A counter completes when at least `counter` of its target triggers are complete, and is
// reset when a target's reset leaves fewer than that. It starts listening in its first frame
// and never stops; a counter that is not complete completes only on a target's completion.
#pragma once

#include <vector>

#include "engine/object.h"
#include "game/level/base_trigger.h"

namespace pp {

class MultyTriggerCounter : public BaseTrigger {
  public:
    std::vector<Ref<BaseTrigger>> targets;
    int counter = 1;  // how many targets must be complete

    void Start() override;

    // How many targets were complete at the last count.
    int currentCounter() const { return _currentCounter; }

  private:
    void OnActivate();
    void OnReset();
    void Count();

    int _currentCounter = 0;
};

}  // namespace pp
