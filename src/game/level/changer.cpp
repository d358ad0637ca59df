#include "game/level/changer.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"
#include "game/level/game_controller.h"
#include "game/windows/window_manager.h"

namespace pp {

namespace {
// A changer that was destroyed (or is being destroyed this frame) takes no further part.
bool gone(const Ref<Changer>& c) {
    return !c || c->IsDestroying();
}

void setTopPanel(bool value) {
    if (GameController::instance) GameController::instance->SetTopPanelActive(value);
}
}  // namespace

void Changer::Awake() {
    std::string where = "object '" + gameObject()->Path() + "': Changer";
    if (!invert.empty() && invert.size() < waitForTriggers.size()) {
        Log::Error(where + ".invert has " + std::to_string(invert.size()) + " entries for " +
                   std::to_string(waitForTriggers.size()) +
                   " awaited triggers; the changer will never change");
        _valid = false;
    }
    for (size_t i = 0; i < waitForTriggers.size(); ++i)
        if (!waitForTriggers[i]) {
            Log::Error(where + ".waitForTriggers[" + std::to_string(i) +
                       "] is empty; the changer will never change");
            _valid = false;
        }
}

void Changer::OnEnable() {
    for (auto& t : waitForTriggers) {
        BaseTrigger* trigger = t.get();
        if (!trigger) continue;
        trigger->onComplete.Add(this, &Changer::OnComplete);
        if (!_resetAttached) trigger->onReset.Add(this, &Changer::OnReset);
    }
    _resetAttached = true;
}

void Changer::OnDisable() {
    // Tearing the level down is not a deactivation that content reacts to.
    if (resetOnDisable && !IsDestroying()) Reset();
    for (auto& t : waitForTriggers)
        if (BaseTrigger* trigger = t.get()) trigger->onComplete.Remove(this, &Changer::OnComplete);
}

void Changer::OnComplete() {
    if (Complete() || !_valid) return;
    for (size_t i = 0; i < waitForTriggers.size(); ++i) {
        BaseTrigger* trigger = waitForTriggers[i].get();
        if (!trigger) return;
        bool wanted = invert.empty() ? true : !invert[i];
        if (trigger->Complete() != wanted) return;
    }
    WindowManager::Host(this)->StartSequence(ChangeWithDelay(this));
}

void Changer::OnReset() {
    if (resetOnTargetReset) {
        for (auto& o : needToHide)
            if (o) o->SetActive(true);
        for (auto& o : needToShow)
            if (o) o->SetActive(false);
        Reset();
    }
    OnComplete();
}

Sequence Changer::ChangeWithDelay(Ref<Changer> self) {
    const bool topPanel = self->disableTopPanelOnComplete;
    if (topPanel) setTopPanel(false);
    if (self->delay > 0) co_await WaitSeconds{self->delay};
    if (gone(self)) co_return;
    {
        Changer* c = self.get();
        GameObject* own = c->gameObject();
        bool hidesItself = std::any_of(c->needToHide.begin(), c->needToHide.end(),
                                       [own](const Ref<GameObject>& o) { return o == own; });
        // A changer about to hide itself completes first: once hidden it no longer could.
        if (c->resetOnDisable && hidesItself) c->SetComplete();
    }
    {
        // The changer object is alive until the end of this frame whatever its callbacks do;
        // the lists are copied because a shown or hidden object's callbacks may change them.
        Changer* c = self.get();
        auto hide = c->needToHide;
        auto show = c->needToShow;
        for (auto& o : hide)
            if (o) o->SetActive(false);
        for (auto& o : show) {
            GameObject* g = o.get();
            if (!g) continue;
            g->SetActive(true);
            if (c->showInMyPosition) g->transform().SetPosition(c->transform().position());
            if (c->showWithMyScale) g->transform().SetLocalScale(c->transform().localScale());
        }
    }
    if (self->completeDelay > 0) co_await WaitSeconds{self->completeDelay};
    if (gone(self)) co_return;
    if (!self->resetOnDisable || self->gameObject()->activeInHierarchy()) self->SetComplete();
    co_await WaitSeconds{1.f};
    if (topPanel) setTopPanel(true);
}

}  // namespace pp
