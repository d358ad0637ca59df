/*
 * Changes the state before raising onComplete and onReset, so listeners that ask Complete() get
 * the new value.
 */
#include "game/level/base_trigger.h"

namespace pp {

void BaseTrigger::SetComplete() {
    if (_complete) return;
    progress = 1;
    _complete = true;
    onComplete.Raise();
}

void BaseTrigger::Reset() {
    onPreReset.Raise();
    _complete = false;
    progress = 0;
    onReset.Raise();
}

}  // namespace pp
