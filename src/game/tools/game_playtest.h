// Runs a playtest script against the game scene: headless rendering for screenshots, the
// game's state for dumps, and the solutions of the current level for "solve" steps.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/type_registry.h"
#include "game/tools/playtest.h"

namespace pp {

class World;

// The game's state as a dump step writes it.
json DumpGameState();
// For every incomplete, active gesture trigger of the current level: its pattern's lines as
// strokes in canvas pixels (origin top left).
std::vector<std::vector<Vector2>> CurrentLevelSolutions();
// The game's side of a playtest: its dump, the current level's solutions, whether the level is
// solved and whether a press reaches an object. Screenshots and disk faults are left to the caller.
PlaytestHooks GamePlaytestHooks();
// Runs `scriptText` (from `file`, for messages); returns the process exit code.
int RunPlaytestScript(World& world, const std::string& scriptText, const std::string& file);

}  // namespace pp
