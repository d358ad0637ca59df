// Conversion between screen pixels (origin bottom left, y up) and world space (canvas units,
// origin at the screen centre, y up). The canvas is stretched over the whole screen.
#pragma once

#include "engine/math.h"

namespace pp {

Vector2 ScreenToWorldPoint(Vector2 screen);
Vector2 WorldToScreenPoint(Vector2 world);

}  // namespace pp
