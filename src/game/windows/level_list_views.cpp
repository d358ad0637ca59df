/*
 * Fills a list row with its level cells. The cells are created once and then refilled from each
 * new record, so a reused row only changes its contents.
 */
#include "game/windows/level_list_views.h"

#include "engine/prefab.h"
#include "game/windows/level_collection_item.h"

namespace pp {

void LevelGroupItem::SetData(const BaseCollectionData* baseDatas) {
    Transform& row = transform();
    // Existing children mean the row is already built; without this check each refill would add
    // three more cells.
    if (row.childCount() == 0 && levelCollectionItemPrefab) {
        for (int k = 0; k < LevelGroupCollectionData::CellsPerRow; ++k) {
            GameObject* cell = Instantiate(levelCollectionItemPrefab->gameObject(), gameObject());
            if (!cell) continue;
            // The three cells share the row's width equally.
            Transform& t = cell->transform();
            t.MakeRect();
            // Cell 1, for example, spans from 1/3 to 2/3 of the width.
            t.SetAnchorMin({static_cast<float>(k) / 3, 0});
            t.SetAnchorMax({static_cast<float>(k + 1) / 3, 1});
            t.SetAnchoredPosition({0, 0});
            cell->SetActive(true);
        }
    }
    const auto* group = dynamic_cast<const LevelGroupCollectionData*>(baseDatas);
    // Null or another kind of record counts as zero cells, which hides the whole row's contents.
    const size_t count = group ? group->levelCollectionDatas.size() : 0;
    for (int k = 0; k < row.childCount(); ++k) {
        GameObject* child = row.GetChild(k)->gameObject();
        auto* cell = child->GetComponent<LevelCollectionItem>();
        const bool filled = static_cast<size_t>(k) < count;
        child->SetActive(filled);
        if (cell)
            cell->SetData(filled ? &group->levelCollectionDatas[static_cast<size_t>(k)] : nullptr);
    }
}

}  // namespace pp
