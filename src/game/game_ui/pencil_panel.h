// The pencil that follows the finger while the player draws. The stroke line raises its pencil
// event with true when a stroke begins and with false on every frame without one; the pencil
// is never shown over a dialog, and over an interface area it turns fully transparent until the
// finger leaves every such area (WaitForOutUI, one check per frame on the window's behaviour).
#pragma once

#include "engine/math.h"
#include "engine/sequence.h"

namespace pp {

class GameWindow;

class PencilPanel {
  public:
    explicit PencilPanel(GameWindow& window) : _window(window) {}

    void SetPensilState(bool state);
    Sequence WaitForOutUI();
    // Whether `worldPosition` is over a covering dialog or an active interface area.
    bool InsideUI(Vector3 worldPosition) const;
    // Moves the pencil to the pointer's world position, keeping its local z at 0.
    void MoveToTouch();

  private:
    GameWindow& _window;
};

}  // namespace pp
