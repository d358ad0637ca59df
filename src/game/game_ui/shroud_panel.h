// The white full-screen cover that hides level changes: shown at full alpha at scene start and
// whenever the menu is shown, faded out (after one frame, at hideWhiteShroudSpeed alpha per
// second) once the next level is loaded or has failed to load.
#pragma once

#include "engine/sequence.h"

namespace pp {

class GameWindow;

class ShroudPanel {
  public:
    explicit ShroudPanel(GameWindow& window) : _window(window) {}

    void ActivateWhiteShroud();
    Sequence HideWhiteShroud();
    // Starts HideWhiteShroud on the window when the shroud is shown.
    void FadeOutIfShown();

  private:
    GameWindow& _window;
    SequenceHandle _hideWhiteShroud;
};

}  // namespace pp
