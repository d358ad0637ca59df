/*
 * Fills and hit-tests the same world rectangle by default, and adds up z angles from the object to
 * the root.
 */
#include "engine/ui/graphic.h"

namespace pp {

void Graphic::OnDraw(Painter& painter) {
    painter.FillRect(worldRect(), color);
}

bool Graphic::IsRaycastLocationValid(Vector2 p) const {
    return worldRect().Contains(p);
}

float Graphic::worldAngle() const {
    float a = 0;
    for (const Transform* t = &transform(); t; t = t->parent()) a += t->localEulerZ();
    return a;
}

}  // namespace pp
