/*
 * Turns changes of activity and of the enabled flag into the Awake, OnEnable, OnDisable and
 * OnDestroy callbacks. Activation and SetEnabled both end in goLive or goDead, whose shared _live
 * flag keeps OnEnable and OnDisable paired however the two causes overlap.
 */
#include "engine/component.h"

#include "engine/log.h"
#include "engine/world.h"

namespace pp {

Behaviour::~Behaviour() {
    // Covers a behaviour freed without onDestroyed, which clears _registered so the world is not
    // told twice.
    if (_registered && _gameObject) _gameObject->world().unregisterBehaviour(this);
}

void Behaviour::onAttach() {
    _gameObject->world().registerBehaviour(this);
    _registered = true;
}

void Behaviour::onActivate() {
    if (!_awoken) {
        _awoken = true;
        Awake();
        // Awake may have switched the object off or begun its destruction, and OnEnable must not
        // follow then.
        if (!_gameObject->activeInHierarchy() || _destroying) return;
    }
    if (_enabled) goLive();
}

void Behaviour::onDeactivate() {
    goDead();
    _gameObject->world().sequences().StopAllFor(this);
}

void Behaviour::onDestroyed() {
    goDead();
    _gameObject->world().sequences().StopAllFor(this);
    if (_awoken) OnDestroy();
    if (_registered) {
        _gameObject->world().unregisterBehaviour(this);
        _registered = false;
    }
}

void Behaviour::goLive() {
    if (_live) return;
    // Set before the callback, so an OnEnable that disables its own behaviour still gets its
    // OnDisable.
    _live = true;
    OnEnable();
}

void Behaviour::goDead() {
    if (!_live) return;
    _live = false;
    OnDisable();
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_gameObject || _destroying) return;
    if (enabled) {
        if (_gameObject->activeInHierarchy()) onActivate();
    } else {
        goDead();
    }
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    auto h = sequence.release();
    if (!h) return {};
    if (!_gameObject || !_gameObject->activeInHierarchy() || _destroying) {
        // A sequence cannot start on an inactive or dying host.
        Log::Error("Timed sequence could not start: '" +
                   (_gameObject ? _gameObject->name : std::string("?")) + "' is inactive");
        // release() took the handle out of the Sequence, so it has to be destroyed here.
        h.destroy();
        return {};
    }
    auto state = _gameObject->world().sequences().Start(this, h);
    return SequenceHandle(state);
}

void Behaviour::StopAllSequences() {
    if (_gameObject) _gameObject->world().sequences().StopAllFor(this);
}

void Destroy(GameObject* object) {
    if (object) object->world().queueDestroy(object);
}

void Destroy(Component* component) {
    if (component && component->gameObject())
        component->gameObject()->world().queueDestroy(component);
}

}  // namespace pp
