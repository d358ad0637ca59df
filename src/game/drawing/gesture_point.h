// One point of a hint path: where it is, whether the hint must pass through it (an end or a
// corner) and how far along its line it lies.
#pragma once

#include "engine/math.h"

namespace pp {

struct GesturePoint {
    Vector2 point;
    bool key = false;
    float totalLength = 0;  // path length from the first point of the line up to this point

    GesturePoint() = default;
    explicit GesturePoint(Vector2 p) : point(p) {}
    GesturePoint(Vector2 p, bool isKey) : point(p), key(isKey) {}
};

}  // namespace pp
