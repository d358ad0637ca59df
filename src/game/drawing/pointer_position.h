// Where the player points this frame, in screen pixels: the first finger on the screen, or
// else the mouse. (The engine keeps touches and the mouse apart; phones report fingers.)
#pragma once

#include "engine/input.h"

namespace pp {

inline Vector2 PointerScreenPosition() {
    if (Input::touchCount() > 0) return Input::GetTouch(0).position;
    return Input::mousePosition();
}

}  // namespace pp
