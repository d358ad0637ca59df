// The generic presenter lists: a presenter makes the records of a list, a view shows one
// record, and IQCollectionScroller (the list's delegate) puts the two on a scrolling list.
// The IQ level list and the shop list are built on them: each gives its own presenter (which
// overrides LoadData) and its own cell view (which overrides SetData).
#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/ui/scroll_list.h"

namespace pp {

// The base of a presenter's records.
class AbstractScrollableItemData {
  public:
    virtual ~AbstractScrollableItemData() = default;
};

using ScrollableItems = std::vector<std::shared_ptr<AbstractScrollableItemData>>;

// A cell view of a presenter list; it is recycled, so SetData must set everything it shows.
class AbstractScrollableItem : public ScrollCellView {
  public:
    virtual void SetData(const AbstractScrollableItemData* /*data*/) {}
};

// Makes the records of a list each time the list loads. The base makes none.
class AbstractScrollablePresenter : public Behaviour {
  public:
    virtual ScrollableItems LoadData() { return {}; }
};

}  // namespace pp
