/*
 * Turns world and screen positions into canvas positions: the camera supplies a viewport position,
 * which one shared helper scales and centres.
 */
#include "game/drawing/canvas_extensions.h"

#include "engine/camera.h"
#include "engine/transform.h"

namespace pp {

namespace {
Vector2 ViewportToCanvas(const Transform& canvas, Vector2 v) {
    Vector2 s = canvas.rect().size();
    // On an 800 by 600 canvas, viewport (1, 0) gives (400, -300).
    return {v.x * s.x - s.x * 0.5f, v.y * s.y - s.y * 0.5f};
}
}  // namespace

Vector2 CanvasExtensions::WorldToCanvas(const Transform& canvas, Vector3 worldPosition) {
    return ViewportToCanvas(canvas, Camera::WorldToViewport(worldPosition));
}

Vector2 CanvasExtensions::ScreenToCanvas(const Transform& canvas, Vector3 screenPosition) {
    return ViewportToCanvas(canvas, Camera::ScreenToViewport(screenPosition));
}

}  // namespace pp
