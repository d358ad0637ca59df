// A trigger is either complete or not and tells its listeners when that changes. Gesture
// triggers complete when the player draws their pattern; changers and counters wait for other
// triggers, so chains of any depth are built in content without code.
#pragma once

#include "engine/event.h"
#include "game/level/base_control.h"

namespace pp {

class BaseTrigger : public BaseControl {
  public:
    // A changer with this flag switches the in-game top panel off while its change runs.
    bool disableTopPanelOnComplete = false;
    // 1 when complete, 0 after a reset; a counter's completed fraction.
    float progress = 0;

    Action onComplete;
    Action onReset;
    Action onPreReset;

    bool Complete() const { return _complete; }

    // Makes the trigger not complete; raises onPreReset before and onReset after, also when
    // the trigger was not complete.
    virtual void Reset();
    // Makes the trigger complete and raises onComplete; nothing when it already is.
    virtual void SetComplete();

  private:
    bool _complete = false;
};

}  // namespace pp
