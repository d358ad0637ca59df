/*
 * Feeds a scroll list from whatever presenter is attached. LoadData registers the delegate and
 * fetches the records before reloading, and the callbacks then read `_data` by index.
 */
#include "game/windows/iq_collection_scroller.h"

#include <string>

#include "engine/log.h"

namespace pp {

void IQCollectionScroller::LoadData() {
    ScrollList* list = scroller.get();
    if (!list) {
        Log::Error(gameObject()->name + " IQCollectionScroller has no scroller");
        return;
    }
    list->SetDelegate(this);
    AddData();
    list->ReloadData(0);
}

void IQCollectionScroller::AddData() {
    AbstractScrollablePresenter* p = presenter.get();
    // The whole vector is replaced, so repeated loads do not pile up; without a presenter the list
    // becomes empty.
    _data = p ? p->LoadData() : ScrollableItems{};
}

int IQCollectionScroller::GetNumberOfCells(ScrollList&) {
    return static_cast<int>(_data.size());
}

float IQCollectionScroller::GetCellViewSize(ScrollList&, int) {
    return static_cast<float>(levelSize);
}

ScrollCellView* IQCollectionScroller::GetCellView(ScrollList& list, int dataIndex, int) {
    auto* item = dynamic_cast<AbstractScrollableItem*>(list.GetCellView(viewPrefab.get()));
    if (!item) {
        Log::Error(list.gameObject()->name + " GetCellView cellView is null");
        return nullptr;
    }
    item->gameObject()->name = "[Item] " + std::to_string(dataIndex);
    // An index outside the records still returns a view, but its contents are not refilled.
    if (dataIndex >= 0 && dataIndex < static_cast<int>(_data.size()))
        item->SetData(_data[static_cast<size_t>(dataIndex)].get());
    item->gameObject()->SetActive(true);
    return item;
}

}  // namespace pp
