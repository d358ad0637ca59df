#include "game/game_types.h"

#include "engine/engine_types.h"
#include "game/boot/boot_types.h"
#include "game/level/drawing_types.h"
#include "game/locale/locale_types.h"
#include "game/services/services_types.h"

namespace pp {

void RegisterGameTypes() {
    RegisterEngineTypes();
    RegisterBootTypes();
    RegisterLocaleTypes();
    RegisterDrawingTypes();
    RegisterServicesTypes();
}

}  // namespace pp
