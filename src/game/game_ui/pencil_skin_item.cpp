/*
 * Keeps a cell's state and its visible background in step: Open and Equip change both together. A
 * press changes neither; it reads the state and hands the cell to the manager, which calls back
 * into Open or Equip. Init has to run first, since it stores the manager and registers the press.
 */
#include "game/game_ui/pencil_skin_item.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/game_ui/pencil_skins_manager.h"

namespace pp {

void PencilSkinItem::Init(int id, const Sprite& sprite, PencilSkinsManager* manager, float width,
                          float height) {
    _skinsManager = Ref<PencilSkinsManager>(manager);
    _id = id;
    if (Image* image = skinImage.get()) image->sprite = sprite;
    FixImageSize(width, height);
    if (Button* b = btnPencil.get()) b->onClick.Add(this, &PencilSkinItem::PressOnPencilImage);
    gameObject()->SetActive(true);
}

void PencilSkinItem::FixImageSize(float width, float height) {
    Image* image = skinImage.get();
    // Sizes of zero or less leave the layout's size alone and keep the division below valid.
    if (!image || width <= 0 || height <= 0) return;
    Transform& t = image->transform();
    const Vector2 size = t.size();
    // The height stays and the width is derived: a 50 by 200 picture in an image 100 high becomes
    // 25 wide.
    t.SetSize({size.y / (height / width), size.y});
}

void PencilSkinItem::showBack(const Ref<GameObject>& shown) {
    // Compares addresses, not targets, so the argument must be one of these three members itself;
    // a copy would switch all three off.
    for (const Ref<GameObject>* back : {&closedBack, &openBack, &equipedBack})
        if (GameObject* go = back->get()) go->SetActive(back == &shown);
}

void PencilSkinItem::Open() {
    showBack(openBack);
    state = PencilSkinState::Opened;
}

void PencilSkinItem::Equip() {
    showBack(equipedBack);
    state = PencilSkinState::Equiped;
}

void PencilSkinItem::PressOnPencilImage() {
    PencilSkinsManager* manager = _skinsManager.get();
    if (!manager) return;
    switch (state) {
        case PencilSkinState::Opened:
            manager->EquipPencil(this);
            break;
        case PencilSkinState::Closed:
            manager->TryToBuyPencil(this);
            break;
        case PencilSkinState::Equiped:
            break;
    }
}

Sprite PencilSkinItem::PencilSprite() const {
    const Image* image = skinImage.get();
    return image ? image->sprite : Sprite();
}

}  // namespace pp
