// The parts of the playtest dump about the windows: the settings, the cells of the level list
// in view, the rating dialog, the links asked for and the texts on screen.
#pragma once

#include <nlohmann/json.hpp>

namespace pp {

void DumpWindowsState(nlohmann::json& dump);

}  // namespace pp
