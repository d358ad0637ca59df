/*
 * Derives one trigger's completion from others by recounting all targets on each of their events,
 * so a repeated event cannot tally a target twice.
 */
#include "game/level/multy_trigger_counter.h"

namespace pp {

void MultyTriggerCounter::Start() {
    for (auto& t : targets) {
        BaseTrigger* trigger = t.get();
        if (!trigger) continue;
        trigger->onComplete.Add(this, &MultyTriggerCounter::OnActivate);
        trigger->onReset.Add(this, &MultyTriggerCounter::OnReset);
    }
}

void MultyTriggerCounter::Count() {
    int count = 0;
    for (auto& t : targets)
        if (t && t->Complete()) ++count;
    _currentCounter = count;
    // With 2 targets complete and a counter of 4 this gives 0.5; a counter of 0 gives 1 instead of
    // dividing by zero.
    progress = counter != 0 ? static_cast<float>(count) / static_cast<float>(counter) : 1.f;
}

void MultyTriggerCounter::OnActivate() {
    if (Complete()) return;
    Count();
    if (_currentCounter >= counter) SetComplete();
}

void MultyTriggerCounter::OnReset() {
    Count();
    if (_currentCounter < counter && Complete()) Reset();
}

}  // namespace pp
