// Positions relative to a canvas's centre, in the canvas's own units, for level content.
// The engine has a single main camera, so no camera is passed.
#pragma once

#include "engine/math.h"

namespace pp {

class Transform;

struct CanvasExtensions {
    // A world position as a position relative to the centre of `canvas`'s rectangle, scaled
    // from the camera's viewport to the rectangle's size.
    static Vector2 WorldToCanvas(const Transform& canvas, Vector3 worldPosition);
    // The same for a screen position (pixels, origin bottom left).
    static Vector2 ScreenToCanvas(const Transform& canvas, Vector3 screenPosition);
};

}  // namespace pp
