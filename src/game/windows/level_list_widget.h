// The level list panel. Each time it opens, the list jumps so that the row of the current
// position is at the top, without scrolling past the row of position N - 7 (N ordered levels),
// so the last screen of the list stays full.
#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace pp {

class ScrollList;

class LevelListWidget : public Behaviour {
  public:
    static constexpr int RowsBeforeEnd = 7;

    Ref<ScrollList> scroller;
    Ref<GameObject> buttonSettings;  // not used

    // The row the list jumps to for a position and N ordered levels.
    static int JumpRow(int position, int orderedLevels);

    void OnEnable() override;
};

}  // namespace pp
