// Which pencil skins the player owns and which one draws. The opened skins and the equipped
// one live in the player record (openPencilsId as "0,2,5", equipedPencilId) and are written at
// every change. Skin 0 is owned from the start; any other skin is opened by a rewarded video
// (through the game window) and equipped at once; tapping an opened skin equips it.
//
// The equipped skin's picture is shown by mainPencilImage, the pencil that follows the finger:
// equipping puts the skin's picture and size there and moves the image by the difference of
// the two skins' deltaX, so its resting place is its layout position plus the equipped deltaX.
//
// Stored ids that no skin of the table has (after the table was shortened) are skipped with a
// warning; when the stored equipped skin is not among the opened ones, skin 0 is equipped, so
// exactly one skin is equipped after Init whatever the record held.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace pp {

class GameWindow;
class Image;
class PencilSkinItem;

class PencilSkinsManager : public Behaviour {
  public:
    bool openAllSkins = false;
    bool needToCloseWidgetAfterEquip = false;
    Ref<GameObject> widget;
    Ref<Image> mainPencilImage;
    Ref<GameObject> mainPencilRect;  // kept for the layout; the code moves mainPencilImage

    void Init(std::vector<Ref<PencilSkinItem>> pencilItems);
    void SavePencils();
    void TryToBuyPencil(PencilSkinItem* pencil);
    void OpenPencil();
    void EquipPencil(PencilSkinItem* pencil) { EquipPencil(pencil, true); }
    void EquipPencil(PencilSkinItem* pencil, bool needToUnEquip);
    void SetDefaultPencil();
    void OpenAllSkins();

    // --- read access for tests and tools ---
    const std::vector<Ref<PencilSkinItem>>& pencilItems() const { return _pencilItems; }
    PencilSkinItem* NextPencilToOpen() const { return nextPencilToOpen.get(); }
    PencilSkinItem* EquippedItem() const;
    std::vector<int> OpenedIds() const;

  private:
    PencilSkinItem* findItem(int id) const;
    void movePencilImage(float deltaX);

    std::vector<Ref<PencilSkinItem>> _pencilItems;
    Ref<PencilSkinItem> nextPencilToOpen;
    Ref<GameWindow> _gameWindow;
};

}  // namespace pp
