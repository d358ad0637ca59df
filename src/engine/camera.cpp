/*
 * Converts points between screen pixels, viewport fractions and world units, reading the current
 * world's sizes on each call, so a current world must exist.
 */
#include "engine/camera.h"

#include <algorithm>

#include "engine/world.h"

namespace pp {

float Camera::CanvasScale(const World& w) {
    if (w.canvasSize.x <= 0 || w.canvasSize.y <= 0) return 1;
    // A 1920x1200 screen over a 1920x1080 canvas gives min(1, 1.11) = 1, leaving the spare height
    // empty.
    return std::min(w.screenSize.x / w.canvasSize.x, w.screenSize.y / w.canvasSize.y);
}

Vector2 Camera::ScreenToWorld(Vector2 s) {
    const World& w = *World::Current();
    float k = CanvasScale(w);
    return (s - w.screenSize / 2) / k;
}

Vector2 Camera::WorldToScreen(Vector2 p) {
    const World& w = *World::Current();
    float k = CanvasScale(w);
    return p * k + w.screenSize / 2;
}

Vector2 Camera::ScreenToViewport(Vector2 s) {
    const World& w = *World::Current();
    return {s.x / w.screenSize.x, s.y / w.screenSize.y};
}

Vector2 Camera::ViewportToScreen(Vector2 v) {
    const World& w = *World::Current();
    return {v.x * w.screenSize.x, v.y * w.screenSize.y};
}

}  // namespace pp
