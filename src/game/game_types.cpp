/*
 * Fills the type registry in one pass: the engine's types first, then each group of game types
 * through its own function, and last the two components registered directly here. The order of the
 * calls matters where one group builds on the fields of another, so a new group belongs after
 * those it depends on.
 */
#include "game/game_types.h"

#include "engine/audio/audio_source.h"
#include "engine/engine_types.h"
#include "engine/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boot/boot_types.h"
#include "game/database_error_screen.h"
#include "game/drawing/drawing_types.h"
#include "game/game_loader.h"
#include "game/game_ui/game_ui_types.h"
#include "game/level/level_types.h"
#include "game/locale/locale_types.h"
#include "game/menu/menu_types.h"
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
    RegisterMenuTypes();

    auto& reg = TypeRegistry::Get();
    // The strings are the names the registry is given, and the member pointers say where the
    // values live. Renaming a C++ member needs only its pointer changed; changing a string changes
    // the name under which content has to refer to the field.
    reg.Component<GameLoader>("GameLoader")
        .Field("music", &GameLoader::music)
        .Field("activateOnLoad", &GameLoader::activateOnLoad)
        .Field("destroyOnLoad", &GameLoader::destroyOnLoad);
    reg.Component<DatabaseErrorScreen>("DatabaseErrorScreen")
        .Field("panel", &DatabaseErrorScreen::panel)
        .Field("message", &DatabaseErrorScreen::message)
        .Field("detail", &DatabaseErrorScreen::detail)
        .Field("freshStartButton", &DatabaseErrorScreen::freshStartButton);
}

}  // namespace pp
