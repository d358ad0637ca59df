// The level-finish analytics event the game window sends when a level is restarted or won.
#pragma once

#include <string>

namespace pp {

class GameController;

// Sends LevelFinish with diff "normal", the controller's mistakes, level name, position, start
// type and hint flag; does nothing while there is no analytics service.
void SendLevelFinish(const GameController& controller, int progress, int time,
                     const std::string& result);

}  // namespace pp
