// The parts of the playtest dump about the windows: the settings, the cells of the level list
// in view, the rating dialog, the links asked for, the texts on screen and
// the texts and controls that another part of the window draws over.
#pragma once

#include <nlohmann/json.hpp>

namespace pp {

void DumpWindowsState(nlohmann::json& dump);

}  // namespace pp
