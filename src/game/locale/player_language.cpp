/*
 * Reads the language from the current player record, with an empty string as the answer when the
 * database, its user table or the stored value is absent.
 */
#include "game/locale/player_language.h"

#include "engine/log.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"

namespace pp {

std::string StoredPlayerLanguage() {
    if (!UserDBManager::WasInited() || !UserDBManager::user) {
        Log::Warning(
            "Texts were asked for before the player database was ready; the system "
            "language is used");
        return {};
    }
    return UserDBManager::user->Current().language.value_or("");
}

}  // namespace pp
