// One pencil skin of the skin table, and the states a skin cell moves through:
// Closed -> Opened (paid by a rewarded video) -> Equiped (tapped, or right after opening)
// -> Opened (when another skin is equipped). A skin never returns to Closed.
#pragma once

#include "engine/render/sprite.h"

namespace pp {

enum class PencilSkinState { Closed = 0, Opened = 1, Equiped = 2 };

struct PencilData {
    int id = 0;
    Sprite sprite;
    float width = 0;  // size of the pencil picture when this skin is equipped
    float height = 0;
    float deltaX = 0;  // horizontal offset of the pencil picture when this skin is equipped
};

}  // namespace pp
