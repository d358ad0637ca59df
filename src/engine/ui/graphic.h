// The base of everything the interface draws. A graphic is a behaviour on an object of the
// tree; the renderer visits the tree depth first in sibling order (so later siblings and
// children are drawn on top), skips inactive objects and disabled graphics, and calls
// OnDraw with a Painter that already applies the canvas groups' alpha and the masks' clipping.
//
// To make a new kind of graphic, derive from Graphic and override OnDraw (and, when the shape
// is not its rectangle, IsRaycastLocationValid). Draw in world space; use worldRect() for the
// object's rectangle and `color` for the tint. Keep OnDraw free of side effects on the tree.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/painter.h"

namespace pp {

class Graphic : public Behaviour {
  public:
    Color color = Color::white();
    // Whether pointer presses can hit this graphic (see EventSystem).
    bool raycastTarget = true;

    // The object's rectangle in world space.
    Rect worldRect() const { return transform().worldRect(); }
    // Draws the graphic. The default fills the rectangle with `color`.
    virtual void OnDraw(Painter& painter);
    // Whether a world point counts as a hit; the default is "inside the rectangle".
    virtual bool IsRaycastLocationValid(Vector2 worldPoint) const;

    // The sum of the z angles of this object and its parents (drawing only turns about z).
    float worldAngle() const;
};

}  // namespace pp
