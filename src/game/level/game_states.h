// The game controller's state.
#pragma once

namespace pp {

enum class GameStates { BeforeGame = 0, InGame = 1, AfterGame = 2 };

}  // namespace pp
