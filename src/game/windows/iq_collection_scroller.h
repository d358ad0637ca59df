// The delegate of a presenter list: one cell per record of its presenter, every cell
// `levelSize` tall, each shown by a view made from `viewPrefab`. LoadData asks the presenter
// again and shows the list from its start.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/scroll_list.h"
#include "game/windows/scrollable_presenter.h"

namespace pp {

class IQCollectionScroller : public Behaviour, public IScrollListDelegate {
  public:
    Ref<ScrollList> scroller;
    Ref<AbstractScrollableItem> viewPrefab;
    Ref<AbstractScrollablePresenter> presenter;
    int levelSize = 300;

    void LoadData();
    void AddData();
    const ScrollableItems& data() const { return _data; }

    int GetNumberOfCells(ScrollList& list) override;
    float GetCellViewSize(ScrollList& list, int dataIndex) override;
    ScrollCellView* GetCellView(ScrollList& list, int dataIndex, int cellIndex) override;

  private:
    ScrollableItems _data;
};

}  // namespace pp
