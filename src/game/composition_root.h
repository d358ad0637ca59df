// The one place where the game's subsystems are connected. Lower rooms of src/game never
// include higher ones; where one must reach another (the sound player asking for the player's
// sound setting, the font style asking for the current language) it declares a hook or an
// event, and ConnectSubsystems binds it here. Read composition_root.cpp to see how the rooms
// meet.
#pragma once

namespace pp {

// Binds every hook the shipped game declares. Called once at start-up, before the first scene
// loads (main, the benchmarks and every test program); calling it again rebinds the same hooks.
void ConnectSubsystems();

}  // namespace pp
