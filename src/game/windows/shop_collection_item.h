// One row of the shop list. Its button asks for a rewarded video ("shop_hint_x1"); when the
// video has paid, the entry's keys are added. Rows are recycled views: SetData sets everything
// the row shows, and the button is bound once, to whatever entry the row shows at the time.
#pragma once

#include "engine/object.h"
#include "game/windows/scrollable_presenter.h"

namespace pp {

class Button;
class ShopItemData;
class Text;

class ShopCollectionItem : public AbstractScrollableItem {
  public:
    Ref<GameObject> hintIcon;
    Ref<Text> description;
    Ref<GameObject> watchAdIcon;
    Ref<GameObject> watchAdText;
    Ref<GameObject> freeStroke;  // carries the entry's button

    void SetData(const AbstractScrollableItemData* data) override;
    void OnShowVideoClicked();
    void OnVideoWatched();
    // Adds the keys (the end of a key animation, or straight after the video).
    void OnKeyAnimationEnd(int count);

  private:
    Ref<Button> _button;
    int _rewardKeys = 0;
};

}  // namespace pp
