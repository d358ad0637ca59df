// The two walks over the interface tree: drawing, and finding what the pointer hits. Both
// visit objects depth first in sibling order (roots in their order), skip inactive objects,
// honour canvas groups and masks the same way, and so agree on what is on top: the last
// graphic drawn under a point is the topmost hit.
#pragma once

#include <vector>

#include "engine/math.h"

namespace pp {

class Graphic;
class Painter;
class World;

void DrawInterface(World& world, Painter& painter);

// Graphics under a world point that accept the pointer, topmost first.
std::vector<Graphic*> RaycastAll(World& world, Vector2 worldPoint);

}  // namespace pp
