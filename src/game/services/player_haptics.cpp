/*
 * Installs a callback that reads the vibration setting when called, not when bound; its && order
 * keeps the record untouched until it exists.
 */
#include "game/services/player_haptics.h"

#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "platform/haptics/haptics.h"

namespace pp {

void BindPlayerHaptics() {
    Haptics::isEnabled = [] {
        return UserDBManager::WasInited() && UserDBManager::user &&
               UserDBManager::user->Current().isVibration;
    };
}

}  // namespace pp
