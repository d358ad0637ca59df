#include "game/drawing/hint_element.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "game/boot/game_settings.h"
#include "game/drawing/pointer_position.h"
#include "platform/haptics/haptics.h"

namespace pp {

void HintElement::Update() {
    if (Input::touchCount() == 0 && !Input::GetMouseButton(0)) {
        if (GameObject* ring = animationRing.get(); ring && ring->activeSelf())
            ring->SetActive(false);
        _reacted = false;
        ready = false;
        return;
    }
    if (ringActive()) return;

    Vector2 here = Camera::WorldToScreen(transform().position());
    float d = (PointerScreenPosition() - here).sqrMagnitude();
    if (ready) {
        if (d < HitSqrDist || d > lastSqrDist) react();
    } else if (d < ReadySqrDist) {
        ready = true;
    }
    lastSqrDist = d;
}

bool HintElement::ringActive() const {
    // Without a ring (bad content) the point still reacts only once per press.
    GameObject* ring = animationRing.get();
    return ring ? ring->activeSelf() : _reacted;
}

void HintElement::react() {
    _reacted = true;
    if (GameObject* ring = animationRing.get()) ring->SetActive(true);
    // The phone's vibrator takes a duration and an amplitude (the haptics layer drops the
    // request while the player has vibration off).
    const GameSettings& settings = GameSettings::Instance();
    Haptics::Vibrate(settings.vibrationDuration, settings.vibrationAmplitude);
}

}  // namespace pp
