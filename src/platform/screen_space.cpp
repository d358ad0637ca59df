/*
 * Maps points between pixels and canvas units, scaling each axis by its own ratio; without a world
 * or a positive source size the point comes back unchanged.
 */
#include "platform/screen_space.h"

#include "engine/world.h"

namespace pp {

// With an 800 pixel screen and a 400 unit canvas, x = 600 gives (600 - 400) * 400 / 800 = 100.
Vector2 ScreenToWorldPoint(Vector2 screen) {
    World* w = World::Current();
    if (!w || w->screenSize.x <= 0 || w->screenSize.y <= 0) return screen;
    Vector2 s = w->screenSize, c = w->canvasSize;
    return {(screen.x - s.x / 2) * c.x / s.x, (screen.y - s.y / 2) * c.y / s.y};
}

Vector2 WorldToScreenPoint(Vector2 world) {
    World* w = World::Current();
    if (!w || w->canvasSize.x <= 0 || w->canvasSize.y <= 0) return world;
    Vector2 s = w->screenSize, c = w->canvasSize;
    return {world.x * s.x / c.x + s.x / 2, world.y * s.y / c.y + s.y / 2};
}

}  // namespace pp
