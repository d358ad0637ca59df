// The main camera: converts between screen pixels (origin bottom left, y up), viewport
// (0..1) and world space (canvas units, origin at the screen centre, y up). The canvas keeps
// its reference size and is scaled uniformly to fit the screen, centred (letterboxed).
#pragma once

#include "engine/math.h"

namespace pp {

class World;

struct Camera {
    // Canvas units per screen pixel are 1 / scale.
    static float CanvasScale(const World& w);
    static Vector2 ScreenToWorld(Vector2 screen);
    static Vector2 WorldToScreen(Vector2 world);
    static Vector2 ScreenToViewport(Vector2 screen);
    static Vector2 ViewportToScreen(Vector2 viewport);
    static Vector2 WorldToViewport(Vector2 world) { return ScreenToViewport(WorldToScreen(world)); }
};

}  // namespace pp
