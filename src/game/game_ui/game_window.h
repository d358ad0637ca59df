// The in-game window: it hosts every level inside its level container. Its captions, key
// counter, pencil, buttons and flows join it as they are built.
#pragma once

#include "engine/object.h"
#include "game/windows/base_window.h"

namespace pp {

class GameWindow : public BaseWindow {
  public:
    // The parent of every level object.
    Ref<GameObject> levelContainer;
    // The template of the tutorial hand that a level copies.
    Ref<GameObject> tutorialHand;
    // The white cover shown over the first frame of the scene.
    Ref<GameObject> whiteShroud;

    // Switches the white shroud on.
    void ActivateWhiteShroud();
};

}  // namespace pp
