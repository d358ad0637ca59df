// The IQ level list panel. Each time it opens, the list jumps so that the player's own rank is
// in view, just below the rank before it.
#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace pp {

class ScrollList;

class IQLevelListWidget : public Behaviour {
  public:
    Ref<ScrollList> scroller;

    // The row the list jumps to for a rank.
    static int JumpRow(int rank) { return rank > 0 ? rank - 1 : 0; }
    void JumpToCurrentRank();

    void OnEnable() override;
};

}  // namespace pp
