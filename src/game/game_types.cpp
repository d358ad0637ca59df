#include "game/game_types.h"

#include "engine/engine_types.h"
#include "game/boot/boot_types.h"
#include "game/game_ui/game_ui_types.h"
#include "game/level/drawing_types.h"
#include "game/level/level_types.h"
#include "game/locale/locale_types.h"
#include "game/services/services_types.h"
#include "game/windows/windows_types.h"
#include "platform/gesture/gesture_types.h"
#include "platform/input/input_types.h"

namespace pp {

void RegisterGameTypes() {
    RegisterEngineTypes();
    RegisterBootTypes();
    RegisterLocaleTypes();
    RegisterServicesTypes();
    RegisterGestureTypes();
    RegisterInputTypes();
    RegisterWindowsTypes();
    RegisterLevelTypes();
    // After the level types: a gesture trigger takes the fields of the drawn trigger.
    RegisterDrawingTypes();
    RegisterGameUiTypes();
}

}  // namespace pp
