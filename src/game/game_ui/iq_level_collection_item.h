// One rank of the IQ level list: its number, name, the level it starts from and what reaching
// it takes, with its picture. A rank the player has reached shows the reached look (coloured
// picture, "from level N"), a rank still ahead the locked look (greyed picture, "reach level N
// to unlock"), and the player's own rank is marked. Reached means the player's rank is at or
// past this one, so the list agrees with the menu's card and the game window's bar (a skipped
// level reaches no rank on either).
#pragma once

#include "engine/object.h"
#include "game/windows/scrollable_presenter.h"

namespace pp {

class Button;
class Image;
class Text;

class IQLevelCollectionItem : public AbstractScrollableItem {
  public:
    Ref<Text> levelNumberText;
    Ref<Text> levelNameText;
    Ref<Text> levelDescription;
    Ref<Text> levelRequirement;
    Ref<Image> activeIcon;
    Ref<Image> inactiveIcon;
    Ref<GameObject> inactiveObject;
    Ref<GameObject> activeObject;
    Ref<GameObject> currentObject;  // the mark on the player's own rank
    Ref<Button> itemButton;         // kept for the layout

    void SetData(const AbstractScrollableItemData* data) override;
    void OnEnable() override;

    int level() const { return _level; }
    // "current", "reached" or "locked", as the cell shows it now.
    const char* StateName() const;

  private:
    void showLooks();

    int _level = 0;
    int _requirementLevel = 0;
};

}  // namespace pp
