// The level list panel. Each time it opens, the list jumps so that the row of the current
// position is at the top, without scrolling past the row of position N - 7 (N ordered levels),
// so the last screen of the list stays full.
//
// While hidden, the panel is made ready to open (PrepareToOpen, started by the game window
// after the list is filled or a level is loaded): the list jumps to the row it will open at,
// the cells in view read their pictures, the sprites keep their rasters, the render device
// makes the stretched copies they are drawn with and keeps them until the panel opens, and the
// texts are rasterised, so the frame that opens it draws what the frames after it draw.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/sequence.h"

namespace pp {

class ScrollList;

class LevelListWidget : public Behaviour {
  public:
    static constexpr int RowsBeforeEnd = 7;

    Ref<ScrollList> scroller;
    Ref<GameObject> buttonSettings;  // not used

    // The row the list jumps to for a position and N ordered levels.
    static int JumpRow(int position, int orderedLevels);
    // Jumps the list to the row it opens at.
    void JumpToOpeningRow();

    // Makes the hidden panel ready to open, beginning `framesFirst` frames from now; run by
    // an active behaviour (the game window). A later call, or the panel's opening, ends it.
    static Sequence PrepareToOpen(Ref<LevelListWidget> widget, int framesFirst);
    // What the device keeps for the opening while the panel has not opened (tests).
    bool heldForOpening() const { return _openingHold != nullptr; }

    void OnEnable() override;

  private:
    std::shared_ptr<const void> _openingHold;
    int _preparation = 0;  // the PrepareToOpen run that may go on
};

}  // namespace pp
