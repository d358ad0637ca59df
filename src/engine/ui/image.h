// A picture (or, with no sprite, a plain coloured rectangle) filling its object's rectangle.
// Filled images show only part of the picture: fillAmount (0..1) of it, cut horizontally,
// vertically or radially (a clock hand sweeping from fillOrigin). Fill origins:
//   Horizontal: 0 left, 1 right          Vertical: 0 bottom, 1 top
//   Radial90:   0 bottom left, 1 top left, 2 top right, 3 bottom right (the sweep's centre)
//   Radial180:  0 bottom, 1 left, 2 top, 3 right (the centre of that edge)
//   Radial360:  0 bottom, 1 right, 2 top, 3 left (where the sweep starts)
#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace pp {

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    // Keeps the picture's proportions inside the rectangle (placed by the pivot).
    bool preserveAspect = false;

    // Resizes the rectangle to the sprite's own size.
    void SetNativeSize();
    // The world rectangle the picture occupies (the rectangle, or its aspect-kept part).
    Rect drawRect() const;

    void OnDraw(Painter& painter) override;
};

}  // namespace pp
