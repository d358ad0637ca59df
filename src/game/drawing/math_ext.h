// Angle helpers for level content (the game's own flows do not use them).
#pragma once

#include "engine/math.h"

namespace pp {

struct MathExt {
    // The direction from pos1 to pos2 in degrees, clockwise from straight up: up 0, right 90,
    // down 180, left 270.
    static float CalculateHorizontalAngle(Vector2 pos1, Vector2 pos2);
    // The angle between a and b in degrees, negative when the y component of a x b is
    // negative (a turn about the y axis).
    static float SignedAngle(Vector3 a, Vector3 b);
    // The shortest turn from one angle to another, in -180..180 degrees.
    static float GetDeltaAngle(float fromAngle, float toAngle);
};

}  // namespace pp
