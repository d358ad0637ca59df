/*
 * Swaps oldSprite in before SetNativeSize, so the size follows the new picture.
 */
#include "game/menu/new_menu_sprite_changer.h"

#include "engine/ui/image.h"

namespace pp {

void NewMenuSpriteChanger::Start() {
    Image* target = image.get();
    if (!target) return;
    target->sprite = oldSprite;
    target->SetNativeSize();
}

}  // namespace pp
