// One cell of the pencil skins panel: the skin's picture on one of three backgrounds (closed,
// opened, equipped). A press equips an opened skin, asks for a video for a closed one and does
// nothing on the equipped one.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "game/game_ui/pencil_data.h"

namespace pp {

class Button;
class Image;
class PencilSkinsManager;

class PencilSkinItem : public Behaviour {
  public:
    Ref<Image> skinImage;
    Ref<Button> btnPencil;
    Ref<GameObject> closedBack;
    Ref<GameObject> openBack;
    Ref<GameObject> equipedBack;

    void Init(int id, const Sprite& sprite, PencilSkinsManager* manager, float width, float height);
    // Keeps the picture's proportions: its width follows its height.
    void FixImageSize(float width, float height);
    void Open();
    void Equip();
    void UnEquip() { Open(); }
    void PressOnPencilImage();

    int Id() const { return _id; }
    PencilSkinState State() const { return state; }
    const PencilData& Data() const { return _data; }
    void SetData(const PencilData& data) { _data = data; }
    Sprite PencilSprite() const;

    PencilSkinState state = PencilSkinState::Closed;

  private:
    void showBack(const Ref<GameObject>& shown);

    Ref<PencilSkinsManager> _skinsManager;
    int _id = 0;
    PencilData _data;
};

}  // namespace pp
