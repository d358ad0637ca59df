/*
 * Builds the grid of skin cells from the template and passes them to the manager, then connects
 * the panel's two buttons. The order inside Init matters: each cell gets its id, picture and data
 * before the manager sees it, because the manager equips a skin straight away. Later button
 * presses only change whether the panel is active.
 */
#include "game/game_ui/pencil_skins_widget.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/ui/button.h"
#include "game/boot/audio_settings.h"
#include "game/game_ui/pencil_skin_item.h"
#include "game/game_ui/pencil_skins_manager.h"

namespace pp {

void PencilSkinsWIdget::Init() {
    if (_initialized) return;
    // Set before the checks, so an incomplete layout is reported once and not tried again.
    _initialized = true;
    GameObject* prefab = pencilSkinItemPrefab.get();
    GameObject* parent = contentRect.get();
    if (!prefab || !parent) {
        Log::Error("PencilSkinsWIdget needs pencilSkinItemPrefab and contentRect");
        return;
    }
    // The member of the same name hides the type inside this class, so the word class is needed to
    // name the type.
    class PencilSkinsManager* manager = PencilSkinsManager.get();
    std::vector<Ref<PencilSkinItem>> items;
    const Vector2 origin = prefab->transform().anchoredPosition();
    const Vector2 pitch = prefab->transform().size() + spacing;
    const int perRow = columns > 0 ? columns : 1;
    for (size_t i = 0; i < pencilsData.size(); ++i) {
        const PencilData& data = pencilsData[i];
        GameObject* cell = Instantiate(prefab, parent);
        cell->name = "Skin" + std::to_string(data.id);
        // With 4 per row, index 5 lands in row 1, column 1; for a pitch of 120 by 120 that is 120
        // right of the template and 120 below it, as rows go towards negative y.
        const int row = static_cast<int>(i) / perRow, column = static_cast<int>(i) % perRow;
        cell->transform().SetAnchoredPosition(origin + Vector2{column * pitch.x, -row * pitch.y});
        PencilSkinItem* item = cell->GetComponent<PencilSkinItem>();
        if (!item) {
            Log::Error("The pencil skin cell template has no PencilSkinItem");
            return;
        }
        item->Init(data.id, data.sprite, manager, data.width, data.height);
        item->SetData(data);
        items.push_back(Ref<PencilSkinItem>(item));
    }
    if (manager) manager->Init(std::move(items));
    if (Button* b = openButton.get()) b->onClick.Add(this, &PencilSkinsWIdget::OnButtonOpenClicked);
    if (Button* b = closeButton.get())
        b->onClick.Add(this, &PencilSkinsWIdget::OnButtonCloseClicked);
}

void PencilSkinsWIdget::OnButtonOpenClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    gameObject()->SetActive(!gameObject()->activeSelf());
}

void PencilSkinsWIdget::OnButtonCloseClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    gameObject()->SetActive(false);
}

}  // namespace pp
