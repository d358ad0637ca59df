#include "game/game_ui/game_window.h"

namespace pp {

void GameWindow::ActivateWhiteShroud() {
    if (GameObject* shroud = whiteShroud.get()) shroud->SetActive(true);
}

}  // namespace pp
