// Puts a picture into one of the menu's images when it starts, at the picture's own size.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/sprite.h"

namespace pp {

class Image;

class NewMenuSpriteChanger : public Behaviour {
  public:
    Ref<Image> image;
    Sprite oldSprite;
    Sprite newMenuSprite;  // kept for the layout

    void Start() override;
};

}  // namespace pp
