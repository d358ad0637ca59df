// A picture by resource path (a Texture) filling its rectangle, tinted by `color`; uvRect
// picks the part of the picture shown (0..1, from its bottom left).
#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace pp {

class RawImage : public Graphic {
  public:
    Texture texture;
    Rect uvRect{0, 0, 1, 1};
    void SetNativeSize();
    void OnDraw(Painter& painter) override;
};

}  // namespace pp
