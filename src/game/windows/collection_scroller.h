// The delegate of the level list: the ordered levels and one extra cell after them, in rows
// of three. LoadData rebuilds the rows from the player's completed levels.
#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/scroll_list.h"
#include "game/windows/level_list_records.h"

namespace pp {

class ComingSoonCollectionItem;
class LevelGroupItem;

class CollectionScroller : public Behaviour, public IScrollListDelegate {
  public:
    Ref<ScrollList> scroller;
    Ref<LevelGroupItem> LevelGroupItemPrefab;
    Ref<ComingSoonCollectionItem> ComingSoonPrefab;
    int levelSize = 300;  // row height

    void LoadData();
    void AddData();
    const std::vector<std::shared_ptr<BaseCollectionData>>& data() const { return _data; }

    int GetNumberOfCells(ScrollList& list) override;
    float GetCellViewSize(ScrollList& list, int dataIndex) override;
    ScrollCellView* GetCellView(ScrollList& list, int dataIndex, int cellIndex) override;

  private:
    std::vector<std::shared_ptr<BaseCollectionData>> _data;
};

}  // namespace pp
