// The base of every control of a level (triggers among them): the finger a control follows and
// small helpers to read that finger's touch.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace pp {

class BaseControl : public Behaviour {
  public:
    bool activeState = false;
    // The finger this control follows; -1 for none.
    int touchId = -1;

    // True while a current touch has the id touchId and has not ended or been cancelled.
    bool IsTouched() const;
    // The screen position of the touch with the id touchId, or zero when there is none.
    Vector3 GetTouchPosition() const;
    // The main camera's viewport position (0..1) of a screen position.
    Vector3 GetViewPortPosition(Vector3 screenPosition) const;
};

}  // namespace pp
