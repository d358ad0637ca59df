#include "game/game_types.h"

#include "engine/engine_types.h"

namespace pp {

void RegisterGameTypes() {
    RegisterEngineTypes();
}

}  // namespace pp
