// Registers the level's component types (triggers, the level root, the game controller) with
// the content registry.
#pragma once

namespace pp {
void RegisterLevelTypes();
}
