#include "game/composition_root.h"

#include <string>

#include "game/boot/audio_settings.h"
#include "game/boot/game_settings.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/locale/locale_service.h"

namespace pp {

void ConnectSubsystems() {
    // Ground floor: the sound player and the font style know nothing of the player record or
    // the locale service.
    AudioSettings::isSoundOn = [] {
        // Sound is on while the game boots, before the player record exists.
        if (!UserDBManager::WasInited() || !UserDBManager::user) return true;
        return static_cast<bool>(UserDBManager::user->Current().isSound);
    };
    GameSettings::currentLanguage = [] {
        if (!LocaleService::HasInstance()) return std::string("EN");
        const LocaleService& locale = LocaleService::Instance();
        return locale.GetLanguageCode(locale.CurrentLanguage()).value_or("EN");
    };
}

}  // namespace pp
