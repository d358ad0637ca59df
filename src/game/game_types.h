// Registers every component, record and settings type of the game with the content registry.
#pragma once

namespace pp {
void RegisterGameTypes();
}
