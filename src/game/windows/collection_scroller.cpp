/*
 * Builds the rows of the level list and answers the list's questions about them. LoadData rebuilds
 * `_data` from the play order and the completed-level table, then reloads the list, which reads
 * row count, heights and views from that same vector. A row's dynamic type decides both its height
 * and its prefab.
 */
#include "game/windows/collection_scroller.h"

#include <string>

#include "engine/log.h"
#include "game/boot/game_settings.h"
#include "game/db/user_complete_level_table.h"
#include "game/db/user_db_manager.h"
#include "game/windows/level_list_views.h"

namespace pp {

void CollectionScroller::LoadData() {
    ScrollList* list = scroller.get();
    if (!list) {
        Log::Error(gameObject()->name + " CollectionScroller has no scroller");
        return;
    }
    list->SetDelegate(this);
    // AddData only appends, so without this clear a second load would double the rows.
    _data.clear();
    AddData();
    list->ReloadData(0);
}

void CollectionScroller::AddData() {
    const std::vector<int>& order = GameSettings::Instance().levelOrders;
    const int n = static_cast<int>(order.size());
    UserCompleteLevelTable* completed = UserDBManager::userCompleteLevel.get();
    auto row = std::make_shared<LevelGroupCollectionData>();
    // Runs one step past the last level to add the extra cell. With 7 ordered levels it makes 8
    // cells, in rows of 3, 3 and 2; with none it still makes one.
    for (int i = 0; i <= n; ++i) {
        if (static_cast<int>(row->levelCollectionDatas.size()) ==
            LevelGroupCollectionData::CellsPerRow) {
            _data.push_back(row);
            row = std::make_shared<LevelGroupCollectionData>();
        }
        LevelCollectionData cell;
        // The extra cell has no entry in the order, so i < n also guards the index below.
        if (i < n && completed) {
            if (auto* r = completed->GetObjectById<UserCompleteLevelRecord>(
                    order[static_cast<size_t>(i)])) {
                cell.time = r->time;
                cell.error = r->error.value_or("");
            }
        }
        cell.levelNumber = i + 1;
        // A recorded error counts as complete even when the time is 0.
        cell.isComplete = cell.time > 0 || !cell.error.empty();
        row->levelCollectionDatas.push_back(std::move(cell));
    }
    // A full row is pushed only when the next cell arrives, so the last row, full or partial, is
    // still pending here.
    if (!row->levelCollectionDatas.empty()) _data.push_back(row);
}

int CollectionScroller::GetNumberOfCells(ScrollList&) {
    return static_cast<int>(_data.size());
}

float CollectionScroller::GetCellViewSize(ScrollList&, int dataIndex) {
    const bool levelRow =
        dataIndex >= 0 && dataIndex < static_cast<int>(_data.size()) &&
        dynamic_cast<LevelGroupCollectionData*>(_data[static_cast<size_t>(dataIndex)].get());
    // Rows of another kind, and indices out of range, get a sliver of height instead of zero.
    return levelRow ? static_cast<float>(levelSize) : 0.1f;
}

ScrollCellView* CollectionScroller::GetCellView(ScrollList& list, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return nullptr;
    BaseCollectionData* row = _data[static_cast<size_t>(dataIndex)].get();
    BaseCollectionItem* view = nullptr;
    if (dynamic_cast<LevelGroupCollectionData*>(row)) {
        if (auto* group =
                dynamic_cast<LevelGroupItem*>(list.GetCellView(LevelGroupItemPrefab.get()))) {
            group->gameObject()->name = "[Level] " + std::to_string(dataIndex);
            group->SetData(row);
            view = group;
        }
    } else if (dynamic_cast<ComingSoonCollectionData*>(row)) {
        if (auto* soon =
                dynamic_cast<ComingSoonCollectionItem*>(list.GetCellView(ComingSoonPrefab.get()))) {
            soon->BaseCollectionItem::SetData(nullptr);
            view = soon;
        }
    }
    if (view) view->gameObject()->SetActive(true);
    return view;
}

}  // namespace pp
