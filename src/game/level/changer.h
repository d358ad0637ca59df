// A changer waits until each of its awaited triggers is complete (or, per `invert` entry, not
// complete), then hides some objects, shows others and completes itself. The change is a timed
// sequence hosted by the window manager, so it keeps running when the changer is deactivated
// or hides itself; after each wait it checks that the changer still exists.
#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/sequence.h"
#include "game/level/base_trigger.h"

namespace pp {

class Changer : public BaseTrigger {
  public:
    bool showInMyPosition = false;  // each shown object moves to the changer's world position
    bool showWithMyScale = false;   // each shown object takes the changer's local scale
    std::vector<Ref<BaseTrigger>> waitForTriggers;
    // Empty, or one entry per awaited trigger: true waits for that trigger to be not complete.
    std::vector<bool> invert;
    std::vector<Ref<GameObject>> needToHide;
    std::vector<Ref<GameObject>> needToShow;
    float delay = 0;          // seconds before the change
    float completeDelay = 0;  // seconds between the change and the changer's completion
    // The changer resets itself when deactivated and completes only while its object is active.
    bool resetOnDisable = false;
    // A reset of an awaited trigger undoes the change and resets the changer.
    bool resetOnTargetReset = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnComplete();
    void OnReset();
    static Sequence ChangeWithDelay(Ref<Changer> self);

    bool _valid = true;
    // The reset handler is attached on the first activation and stays attached while the
    // changer is inactive, so resets of awaited triggers still reach it.
    bool _resetAttached = false;
};

}  // namespace pp
