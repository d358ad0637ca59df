/*
 * Restores the skins from the player record, then carries every opening and equipping back into
 * it. The cells' states are the working truth: SavePencils rebuilds the record's fields from them,
 * so a state has to change before the save. A closed skin goes from TryToBuyPencil through the
 * window's video callback to OpenPencil and on to EquipPencil, while an opened one goes straight
 * to EquipPencil.
 */
#include "game/game_ui/pencil_skins_manager.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "game/boot/audio_settings.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/game_ui/game_window.h"
#include "game/game_ui/pencil_skin_item.h"
#include "game/locale/string_parser.h"
#include "game/windows/window_manager.h"

namespace pp {
namespace {

UserRecord* player() {
    return UserDBManager::user ? &UserDBManager::user->Current() : nullptr;
}

}  // namespace

// Expects cells that already have their id and data, because they are looked up by id and the
// equipped one's size and offset are applied here.
void PencilSkinsManager::Init(std::vector<Ref<PencilSkinItem>> pencilItems) {
    _pencilItems = std::move(pencilItems);
    UserRecord* p = player();
    std::vector<int> stored;
    if (p && p->openPencilsId) stored = StringParser::StringToIntList(*p->openPencilsId);
    _gameWindow = Ref<GameWindow>(WindowManager::GetWindowInstance<GameWindow>());

    // An empty list, or no player record, counts as a fresh start; openAllSkins has an effect only
    // on this path.
    if (stored.empty()) {
        if (openAllSkins) OpenAllSkins();
        SetDefaultPencil();
        return;
    }
    // Opening comes before the check of the equipped skin, which relies on the states set here.
    for (int id : stored) {
        if (PencilSkinItem* item = findItem(id))
            item->Open();
        else
            Log::Warning("Pencil skin " + std::to_string(id) +
                         " of the player record is not in the skin table; skipped");
    }
    // With "0,2" stored and 5 as the equipped id, cell 5 is still Closed, so skin 0 is equipped
    // and skin 2 stays opened.
    PencilSkinItem* equipped = p ? findItem(p->equipedPencilId) : nullptr;
    if (!equipped || equipped->State() == PencilSkinState::Closed) {
        Log::Warning("Equipped pencil skin " + std::to_string(p ? p->equipedPencilId : 0) +
                     " is not an opened skin; the default skin is equipped");
        SetDefaultPencil();
        return;
    }
    // No cell is equipped yet, so there is no earlier offset to take back.
    EquipPencil(equipped, false);
}

void PencilSkinsManager::SetDefaultPencil() {
    if (PencilSkinItem* first = findItem(0)) {
        first->Open();
        EquipPencil(first, false);
    }
    // EquipPencil has already saved when skin 0 exists; this save also covers a table without it.
    SavePencils();
}

void PencilSkinsManager::OpenAllSkins() {
    for (auto& item : _pencilItems)
        if (PencilSkinItem* i = item.get()) i->Open();
    SavePencils();
}

void PencilSkinsManager::SavePencils() {
    UserRecord* p = player();
    if (!p) return;
    int equipped = 0;
    // Stays 0 when no cell is equipped, which is also the id of the default skin.
    for (auto& item : _pencilItems)
        if (PencilSkinItem* i = item.get(); i && i->State() == PencilSkinState::Equiped)
            equipped = i->Id();
    p->openPencilsId = StringParser::IntListToString(OpenedIds());
    p->equipedPencilId = equipped;
    p->Save();
}

void PencilSkinsManager::TryToBuyPencil(PencilSkinItem* pencil) {
    // Holds one request at a time: asking for another skin before the callback runs replaces this
    // one.
    nextPencilToOpen = Ref<PencilSkinItem>(pencil);
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (GameWindow* gw = _gameWindow.get())
        gw->ShowOpenPencilSkinVideoAd(
            [self = Ref<PencilSkinsManager>(this)] {
                if (PencilSkinsManager* m = self.get()) m->OpenPencil();
            },
            pencil ? pencil->Id() : 0);
    else
        Log::Error("There is no game window to ask for the pencil skin's video");
}

void PencilSkinsManager::OpenPencil() {
    PencilSkinItem* pencil = nextPencilToOpen.get();
    if (!pencil) {
        Log::Error("NextPencilToOpen is Null");
        return;
    }
    pencil->Open();
    // Records the new skin as opened while the previous one is still the equipped one; EquipPencil
    // saves again with the final choice.
    SavePencils();
    EquipPencil(pencil, true);
    nextPencilToOpen = Ref<PencilSkinItem>();
}

// Pass false for needToUnEquip only when no cell is equipped; otherwise two cells would be Equiped
// and the old offset would stay in the image's position.
void PencilSkinsManager::EquipPencil(PencilSkinItem* pencil, bool needToUnEquip) {
    if (!pencil) return;
    if (needToUnEquip) {
        // The current skin must be found and released before the new one is marked, as
        // EquippedItem returns the first match. Going from deltaX 10 to 4 moves the image by -10
        // and then +4, -6 in total. Equipping the same skin again cancels out.
        if (PencilSkinItem* current = EquippedItem()) {
            movePencilImage(-current->Data().deltaX);
            current->UnEquip();
        }
    }
    pencil->Equip();
    if (Image* image = mainPencilImage.get()) {
        image->sprite = pencil->PencilSprite();
        movePencilImage(pencil->Data().deltaX);
        image->transform().SetSize({pencil->Data().width, pencil->Data().height});
    }
    SavePencils();
    // This also applies to the equip done during Init, so with the flag set the panel is closed
    // once the skins are restored.
    if (needToCloseWidgetAfterEquip)
        if (GameObject* w = widget.get()) w->SetActive(false);
}

void PencilSkinsManager::movePencilImage(float deltaX) {
    Image* image = mainPencilImage.get();
    if (!image) return;
    // The manager's right direction: transforms of the interface do not rotate, so it is +x.
    Transform& t = image->transform();
    t.SetLocalPosition(t.localPosition() + Vector3{deltaX, 0, 0});
}

PencilSkinItem* PencilSkinsManager::EquippedItem() const {
    for (auto& item : _pencilItems)
        if (PencilSkinItem* i = item.get(); i && i->State() == PencilSkinState::Equiped) return i;
    return nullptr;
}

std::vector<int> PencilSkinsManager::OpenedIds() const {
    std::vector<int> ids;
    // An equipped skin counts as opened, and the ids come out in cell order, not in the order of
    // opening.
    for (auto& item : _pencilItems)
        if (PencilSkinItem* i = item.get(); i && i->State() != PencilSkinState::Closed)
            ids.push_back(i->Id());
    return ids;
}

PencilSkinItem* PencilSkinsManager::findItem(int id) const {
    for (auto& item : _pencilItems)
        if (PencilSkinItem* i = item.get(); i && i->Id() == id) return i;
    return nullptr;
}

}  // namespace pp
