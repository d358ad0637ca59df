// The row views of the level list: a row of level cells, and the coming-soon row.
#pragma once

#include "engine/object.h"
#include "engine/ui/scroll_list.h"
#include "game/windows/level_list_records.h"

namespace pp {

class LevelCollectionItem;

class BaseCollectionItem : public ScrollCellView {
  public:
    virtual void SetData(const BaseCollectionData* /*data*/) {}
};

// A row: three level cells made from the template the first time the row is filled; the
// cells without a record are hidden.
class LevelGroupItem : public BaseCollectionItem {
  public:
    Ref<LevelCollectionItem> levelCollectionItemPrefab;
    void SetData(const BaseCollectionData* baseDatas) override;
};

class ComingSoonCollectionItem : public BaseCollectionItem {
  public:
    void SetData(const BaseCollectionData* /*data*/) override {}
};

}  // namespace pp
