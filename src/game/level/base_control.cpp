/*
 * Looks up the followed finger by its id on each call, because a touch's index in the input list
 * can differ from its finger id.
 */
#include "game/level/base_control.h"

#include "engine/camera.h"
#include "engine/input.h"

namespace pp {

bool BaseControl::IsTouched() const {
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.fingerId == touchId)
            return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    }
    return false;
}

Vector3 BaseControl::GetTouchPosition() const {
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.fingerId == touchId) return {t.position.x, t.position.y, 0};
    }
    // Zero can also be a real screen position; a true IsTouched shows that the touch exists.
    return {};
}

Vector3 BaseControl::GetViewPortPosition(Vector3 screenPosition) const {
    Vector2 v = Camera::ScreenToViewport(screenPosition);
    return {v.x, v.y, 0};
}

}  // namespace pp
